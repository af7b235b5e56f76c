#include "runtime/event_volumes.h"

namespace sorvane {

std::vector<Volume> EventVolumes::list() const
{
    if (m_snapshots == 0)
        return m_system.list();
    if (!m_list)
        m_list = m_system.list();
    return *m_list;
}

EventVolumes::Snapshot::Snapshot(EventVolumes& volumes) noexcept : m_volumes(volumes)
{
    ++m_volumes.m_snapshots;
}

EventVolumes::Snapshot::~Snapshot()
{
    if (--m_volumes.m_snapshots == 0)
        m_volumes.m_list.reset();
}

} // namespace sorvane
