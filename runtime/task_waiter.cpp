#include "runtime/task_waiter.h"

#include <condition_variable>
#include <mutex>

namespace sorvane {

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
    if (!task.finished()) {
        std::unique_lock lock(mutex);
        ended.wait_for(lock, time, [&] { return woken; });
    }
    task.setWake(nullptr);
    return task.finished();
}

} // namespace sorvane
