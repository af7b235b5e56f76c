/*
 * Notes a task's text, then sleeps until a wake finds it finished, unless the script cancels it
 * and the cancel succeeds.
 */
#include "scripted_task_waiter.h"

#include <condition_variable>
#include <mutex>

namespace sorvane::test {

void ScriptedTaskWaiter::wait(RunningTask& task)
{
    const int index = static_cast<int>(m_tasks.size());
    m_tasks.push_back(task.description().text);
    if (m_toCancel.contains(index) && task.progress().cancel())
        return;
    std::mutex mutex;
    std::condition_variable finished;
    task.setWake([&] {
        const std::lock_guard lock(mutex);
        finished.notify_one();
    });
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return task.finished(); });
    }
    // The callback refers to this call's locals, so it must not outlive them.
    task.setWake(nullptr);
}

} // namespace sorvane::test
