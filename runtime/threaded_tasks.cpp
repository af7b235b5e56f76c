#include "runtime/threaded_tasks.h"

#include "system/error.h"
#include "system/storage_root.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace sorvane {

// One task: run once on a worker thread, waited for on the window's thread.
class ThreadedTasks::Job : public RunningTask
{
public:
    Job(TaskDescription description, std::function<void(TaskProgress&)> work)
        : m_description(std::move(description)), m_work(std::move(work))
    {}

    const TaskDescription& description() const override { return m_description; }
    TaskProgress& progress() override { return m_progress; }

    bool finished() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_finished;
    }

    void setWake(std::function<void()> wake) override
    {
        const std::lock_guard lock(m_mutex);
        m_wake = std::move(wake);
    }

    // On the worker thread.
    void execute() noexcept
    {
        try {
            // A task cancelled before it began is not begun at all.
            if (!m_progress.cancelled())
                m_work(m_progress);
        } catch (...) {
            m_failure = std::current_exception();
        }
        // What the work holds goes now, on this thread, and not whenever the next task comes:
        // a Generate's unfinished playlist file is removed before the task counts as ended.
        m_work = nullptr;
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        // Under the lock, so that a waiter that has cleared its wake is never called after.
        if (m_wake)
            m_wake();
    }

    // On the window's thread, once finished.
    void rethrowFailure() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

    // The drives the task works on, for counting the stuck tasks of each.
    const std::vector<NativeString>& roots()
    {
        if (m_roots.empty()) {
            for (const NativeString& place : m_description.places)
                m_roots.push_back(storageRootOf(place));
        }
        return m_roots;
    }

private:
    const TaskDescription m_description;
    std::function<void(TaskProgress&)> m_work;
    TaskProgress m_progress;
    std::exception_ptr m_failure;
    std::vector<NativeString> m_roots;

    mutable std::mutex m_mutex;
    bool m_finished = false;
    std::function<void()> m_wake;
};

// A thread that runs the jobs handed to it, one after the other. Kept from one task to the next,
// so that a task costs no thread of its own; a worker whose task was abandoned is set aside and
// ends once that task has.
class ThreadedTasks::Worker
{
public:
    Worker() : m_thread([this] { work(); }) {}
    ~Worker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void start(std::shared_ptr<Job> job)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_job = job;
            m_next = std::move(job);
        }
        m_changed.notify_one();
    }

    Job& job() const { return *m_job; }

private:
    void work()
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_next || m_stopping; });
                if (!m_next)
                    return;
                job = std::move(m_next);
            }
            job->execute();
        }
    }

    std::shared_ptr<Job> m_job; // the last job started, for the window's thread
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::shared_ptr<Job> m_next;
    bool m_stopping = false;
    std::thread m_thread;
};

ThreadedTasks::ThreadedTasks(TaskWaiter& waiter) : m_waiter(waiter) {}

ThreadedTasks::~ThreadedTasks() = default;

int ThreadedTasks::stuck()
{
    // The ones that have ended since are let go.
    std::erase_if(m_abandoned, [](const auto& worker) { return worker->job().finished(); });
    return static_cast<int>(m_abandoned.size());
}

bool ThreadedTasks::stuckAtEnd(std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (const auto& worker : m_abandoned) {
        Job& job = worker->job();
        if (!job.progress().pastPointOfNoReturn())
            continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left > std::chrono::milliseconds::zero())
            endsWithin(job, left);
    }
    return stuck() > 0;
}

void ThreadedTasks::endProgram(int exitCode)
{
    if (!stuckAtEnd(pointOfNoReturnPatience))
        return;
    // Nothing is torn down: the stuck threads and what they use stay as they are until the
    // process goes. The program keeps nothing but what it has written, which each task has
    // flushed itself; only the standard streams may still hold text.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void ThreadedTasks::refuseStuckDrive(const TaskDescription& description)
{
    if (stuck() == 0)
        return;
    for (const NativeString& place : description.places) {
        const NativeString root = storageRootOf(place);
        const auto stuckThere =
            std::count_if(m_abandoned.begin(), m_abandoned.end(), [&](const auto& worker) {
                const auto& roots = worker->job().roots();
                return std::find(roots.begin(), roots.end(), root) != roots.end();
            });
        if (stuckThere >= abandonedPerDrive)
            throw Error("The drive of " + displayPath(place) +
                        " is not answering. Try again once it answers.");
    }
}

void ThreadedTasks::runTask(const TaskDescription& description,
                            std::function<void(TaskProgress&)> work)
{
    // No event procedure starts while a task runs (see UserEvents), so none can start another.
    if (m_running)
        throw std::logic_error("A long task was started while another one was running.");
    checkActionCancelled();
    refuseStuckDrive(description);
    if (!m_worker)
        m_worker = std::make_unique<Worker>();
    auto job = std::make_shared<Job>(description, std::move(work));
    m_worker->start(job);
    m_running = true;
    try {
        m_waiter.wait(*job);
    } catch (...) {
        // A waiter that fails (no window to wait in) gives the task up, as a Cancel does, so that
        // the next task finds the runner free.
        m_running = false;
        job->progress().cancel();
        m_actionCancelled = m_actions > 0;
        abandonUnfinished(*job);
        throw;
    }
    m_running = false;

    if (job->progress().cancelled()) {
        m_actionCancelled = m_actions > 0;
        abandonUnfinished(*job);
        throw TaskCancelled();
    }
    job->rethrowFailure();
}

void ThreadedTasks::checkActionCancelled() const
{
    if (m_actionCancelled)
        throw TaskCancelled();
}

void ThreadedTasks::beginAction()
{
    if (m_actions++ == 0)
        m_actionCancelled = false;
    m_waiter.beginAction();
}

void ThreadedTasks::endAction() noexcept
{
    --m_actions;
    m_waiter.endAction(m_actionCancelled);
    if (m_actions == 0)
        m_actionCancelled = false;
}

void ThreadedTasks::abandonUnfinished(Job& job)
{
    if (job.finished())
        return;
    // Stuck, or not yet at its next step: it goes on alone and its outcome is dropped.
    job.roots();
    m_abandoned.push_back(std::move(m_worker));
}

} // namespace sorvane
