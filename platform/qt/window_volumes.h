#pragma once

#include "volumes.h"

#include <optional>
#include <vector>

namespace sorvane {

// The drives as the controls of one window see them. While the window loads, each of its
// controls asks for the drives more than once; they all get the one list read when the first of
// them asked, which is quicker and lets no mount that changes meanwhile set them at odds. A window
// without drive controls never reads the drives. Once the window is loaded, every call reads
// afresh again.
class WindowVolumes : public Volumes
{
public:
    explicit WindowVolumes(const Volumes& system) : m_system(system) {}

    void beginLoad() { m_loading = true; }
    void endLoad()
    {
        m_loading = false;
        m_duringLoad.reset();
    }

    std::vector<Volume> list() const override
    {
        if (!m_loading)
            return m_system.list();
        if (!m_duringLoad)
            m_duringLoad = m_system.list();
        return *m_duringLoad;
    }
    NativeString workingFolder() const override { return m_system.workingFolder(); }

private:
    const Volumes& m_system;
    bool m_loading = false;
    mutable std::optional<std::vector<Volume>> m_duringLoad;
};

} // namespace sorvane
