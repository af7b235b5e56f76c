#pragma once

#include "system/volumes.h"

#include <optional>
#include <vector>

namespace sorvane {

// The drives as the controls of one window see them. A window's load, and a user's event on it,
// ask for the drives several times (a drive pick: twice for each folder chooser it moves, once
// for each drive chooser); while a Snapshot lives they all get the one list read when the first
// of them asked, which is quicker and lets no mount that changes meanwhile set them at odds.
// Without one every call reads afresh, so drives mounted since are seen at the next event and
// whenever a drop-down opens. A window without drive controls never reads the drives.
class EventVolumes : public Volumes
{
public:
    explicit EventVolumes(const Volumes& system) : m_system(system) {}

    std::vector<Volume> list() const override;
    NativeString workingFolder() const override { return m_system.workingFolder(); }
    std::optional<NativeString> driveCurrentFolder(const Volume& volume) const override
    {
        return m_system.driveCurrentFolder(volume);
    }

    // Held for a window's load and for each user's event. Snapshots may nest; the list is let go
    // with the outermost.
    class Snapshot
    {
    public:
        explicit Snapshot(EventVolumes& volumes) noexcept;
        ~Snapshot();
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

    private:
        EventVolumes& m_volumes;
    };

private:
    const Volumes& m_system;
    int m_snapshots = 0;
    mutable std::optional<std::vector<Volume>> m_list;
};

} // namespace sorvane
