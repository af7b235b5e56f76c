/*
 * Waits for a task in two stages, first blocking briefly and then in the toolkit's loop. A task
 * outside any action opens and closes one around its loop, so both cases end through endAction.
 * The start time is set once per action and measures the progress delay.
 */
#include "runtime/task_waiter.h"

#include <condition_variable>
#include <mutex>

namespace sorvane {

void TaskWaiter::wait(RunningTask& task)
{
    if (endsInPlace(task))
        return;
    const bool alone = m_actions == 0;
    if (alone)
        beginAction();
    if (!m_waitedSince)
        m_waitedSince = std::chrono::steady_clock::now();
    try {
        waitInLoop(task);
    } catch (...) {
        // A failed wait counts as cancelled, and the action still has to end or m_actions would
        // stay above zero.
        if (alone)
            endAction(true);
        throw;
    }
    if (alone)
        endAction(task.progress().cancelled());
}

void TaskWaiter::endAction(bool cancelled) noexcept
{
    if (--m_actions > 0)
        return;
    m_waitedSince.reset();
    actionEnded(cancelled);
}

bool TaskWaiter::progressDue() const
{
    return m_waitedSince && std::chrono::steady_clock::now() - *m_waitedSince >= m_progressDelay;
}

bool TaskWaiter::endsInPlace(RunningTask& task)
{
    return endsWithin(task, std::chrono::milliseconds(20));
}

bool endsWithin(RunningTask& task, std::chrono::milliseconds time)
{
    // The task holds its own lock while it wakes the waiter, so the waiter asks the task nothing
    // while it holds this one.
    std::mutex mutex;
    std::condition_variable ended;
    bool woken = false;
    task.setWake([&] {
        const std::lock_guard lock(mutex);
        woken = true;
        ended.notify_one();
    });
    // Asked after the wake is set: a task that finished earlier may never call it.
    if (!task.finished()) {
        std::unique_lock lock(mutex);
        ended.wait_for(lock, time, [&] { return woken; });
    }
    task.setWake(nullptr);
    return task.finished();
}

} // namespace sorvane
