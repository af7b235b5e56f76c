#include "runtime/user_events.h"

#include "runtime/dispatcher.h"
#include "system/task_runner.h"

namespace sorvane {

void UserEvents::run(const std::function<void()>& procedure) noexcept
{
    if (m_running || m_tasks.taskUnderWay())
        return;
    m_running = true;
    {
        const EventVolumes::Snapshot snapshot(m_volumes);
        // The action ends before a failure is shown: its box is no task of it.
        m_dispatcher.run([&] {
            const TaskRunner::Action action(m_tasks);
            procedure();
        });
    }
    m_running = false;
}

} // namespace sorvane
