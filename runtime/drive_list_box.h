#pragma once

#include "runtime/event_procedure.h"
#include "system/volumes.h"

#include <functional>

namespace sorvane {

// The drive chooser. Setting a new drive, from code or by the user's pick, updates the control and
// runs its change procedure at once; setting the drive it already shows runs nothing.
class DriveListBox
{
public:
    // Starts on the drive of the working folder.
    explicit DriveListBox(const Volumes& volumes);
    virtual ~DriveListBox() = default;
    DriveListBox(const DriveListBox&) = delete;
    DriveListBox& operator=(const DriveListBox&) = delete;

    const NativeString& Drive() const { return m_drive; }
    // Throws Error for a text that names no drive of the system; nothing changes then.
    void setDrive(const NativeString& drive);

    // Puts the control back on a drive without running the change procedure: for a chooser
    // whose move failed part way, so that it shows where its folder chooser really stands.
    void restoreDrive(const NativeString& drive);

    void setChangeHandler(std::function<void()> procedure) { m_change.set(std::move(procedure)); }

    const Volumes& volumes() const { return m_volumes; }

protected:
    // The toolkit shows the current drive.
    virtual void showDrive() {}

private:
    const Volumes& m_volumes;
    NativeString m_drive;
    EventProcedure m_change;
};

} // namespace sorvane
