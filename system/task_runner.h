#pragma once

#include "system/native_string.h"
#include "system/task_progress.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace sorvane {

// What the user is told about a long task, and where it works.
struct TaskDescription
{
    std::string caption; // the progress window's title: "Reading folder"
    std::string text;    // what is being done: "Reading /music/Archive …"
    // The folders the task touches; a drive whose earlier tasks are stuck takes no more.
    std::vector<NativeString> places;
};

// A folder read as the progress window names it: "Reading folder", "Reading /music/Archive …".
TaskDescription folderReading(const NativeString& folder);

// Runs blocking file-system work, one task at a time, while the caller waits for its result as if
// it ran in place: the result comes back, or the task's failure is thrown again, or TaskCancelled
// when the user cancelled it. A task given up on may still be running after the call has
// returned, so the work is kept by value: it must hold copies of whatever it uses.
class TaskRunner
{
public:
    virtual ~TaskRunner() = default;

    template <typename Work>
    auto run(const TaskDescription& description, Work work)
        -> decltype(work(std::declval<TaskProgress&>()))
    {
        using Result = decltype(work(std::declval<TaskProgress&>()));
        if constexpr (std::is_void_v<Result>) {
            runTask(description, std::move(work));
        } else {
            auto result = std::make_shared<std::optional<Result>>();
            runTask(description, [work = std::move(work), result](TaskProgress& progress) mutable {
                result->emplace(work(progress));
            });
            return std::move(**result);
        }
    }

protected:
    virtual void runTask(const TaskDescription& description,
                         std::function<void(TaskProgress&)> work) = 0;
};

// Runs each task in place on the caller's thread: where no window waits, as in tests of the
// controls without a toolkit, and as the twin that the threaded runner is measured against.
class DirectTasks : public TaskRunner
{
protected:
    void runTask(const TaskDescription& description,
                 std::function<void(TaskProgress&)> work) override;
};

// A task under way as the waiting window sees it.
class RunningTask
{
public:
    virtual ~RunningTask() = default;

    virtual const TaskDescription& description() const = 0;
    virtual TaskProgress& progress() = 0;
    virtual bool finished() const = 0;
    // Called from the task's thread once finished() turns true; set by the window while it
    // waits, and cleared (with nullptr) before it stops waiting, after which it is never called.
    virtual void setWake(std::function<void()> wake) = 0;
};

// Waits on the caller's thread, with no event loop, until the task has ended or the time is up;
// whether it has ended.
bool endsWithin(RunningTask& task, std::chrono::milliseconds time);

// The toolkit's side of a long task: waits in a nested event loop in which the program's windows
// repaint but take no input, until the task has finished or the user gave up on it (cancelled
// with progress().cancel()). After a delay it shows a progress window with Cancel.
class TaskWaiter
{
public:
    virtual ~TaskWaiter() = default;
    virtual void wait(RunningTask& task) = 0;

    // About 400 ms, so that short tasks show nothing; tests choose their own.
    void setProgressDelay(std::chrono::milliseconds delay) { m_progressDelay = delay; }

protected:
    std::chrono::milliseconds progressDelay() const { return m_progressDelay; }

    // Whether the task ends within a moment (20 ms), waited for as if it ran in place, with no
    // loop: a window then never repaints half-updated controls, a start-up's window first paints
    // with its lists filled, and a key pressed meanwhile is kept rather than dropped. Far below
    // what anyone notices, and below the progress delay.
    static bool endsInPlace(RunningTask& task);

private:
    std::chrono::milliseconds m_progressDelay{400};
};

// Runs each task on a worker thread while the waiter waits on the caller's thread. A task the
// user cancels stops at its next step; one stuck in the kernel is abandoned, and its late result
// is thrown away. Past a few abandoned tasks on one drive, a new task there fails at once.
class ThreadedTasks : public TaskRunner
{
public:
    explicit ThreadedTasks(TaskWaiter& waiter);
    // Waits for the abandoned tasks: only the kernel can let a stuck one go.
    ~ThreadedTasks() override;
    ThreadedTasks(const ThreadedTasks&) = delete;
    ThreadedTasks& operator=(const ThreadedTasks&) = delete;

    static constexpr int abandonedPerDrive = 3;
    // How long the program's end waits for an abandoned task past its point of no return.
    static constexpr std::chrono::seconds pointOfNoReturnPatience{5};

    // How many abandoned tasks have not finished yet.
    int stuck();

    // For the program's end: waits, up to the patience, for the abandoned tasks that have passed
    // their point of no return, since ending the process midway through one would lose the old
    // file; the others are not waited for. Whether abandoned tasks are still under way then.
    bool stuckAtEnd(std::chrono::milliseconds patience);

    // Called once the program's windows have closed, before anything is torn down. When abandoned
    // tasks are still under way, ends the process at once with the exit code: one stuck on a dead
    // drive may never come back, and only the process's end lets its thread go. Otherwise returns,
    // and the program ends as usual.
    void endProgram(int exitCode);

protected:
    void runTask(const TaskDescription& description,
                 std::function<void(TaskProgress&)> work) override;

private:
    class Job;
    class Worker;

    void refuseStuckDrive(const TaskDescription& description);
    void abandonUnfinished(Job& job);

    TaskWaiter& m_waiter;
    std::unique_ptr<Worker> m_worker;
    std::vector<std::unique_ptr<Worker>> m_abandoned;
    bool m_running = false;
};

} // namespace sorvane
