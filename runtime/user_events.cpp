#include "runtime/user_events.h"

#include "runtime/dispatcher.h"

namespace sorvane {

void UserEvents::run(const std::function<void()>& procedure) noexcept
{
    const EventVolumes::Snapshot snapshot(m_volumes);
    m_dispatcher.run(procedure);
}

} // namespace sorvane
