#pragma once

#include "runtime/event_procedure.h"
#include "runtime/event_volumes.h"

#include <functional>
#include <vector>

namespace sorvane {

// One row of a drive chooser.
struct DriveRow
{
    NativeString text; // what the row shows, and what Drive becomes when it is picked
    VolumeKind kind;   // for the row's icon

    friend bool operator==(const DriveRow&, const DriveRow&) = default;
};

// The drive chooser. Setting a new drive, from code or by the user's pick, updates the control and
// runs its change procedure at once; setting the drive it already shows runs nothing. Its rows are
// the window's drives as last read, and the drive it stands on even once that drive went away, so
// that the list agrees with the folder chooser beside it. When a drive answers with its label,
// the chooser shows it in that drive's row and, standing on that drive, in Drive too, running no
// change procedure: every chooser of the window does so in the same step.
class DriveListBox : private EventVolumes::Watcher
{
public:
    // Starts on the drive of the working folder, the window's drives read.
    explicit DriveListBox(EventVolumes& drives);
    virtual ~DriveListBox();
    DriveListBox(const DriveListBox&) = delete;
    DriveListBox& operator=(const DriveListBox&) = delete;

    const NativeString& Drive() const { return m_drive; }
    // Throws Error for a text that names no drive of the system; nothing changes then.
    void setDrive(const NativeString& drive);

    // Puts the control back on a drive without running the change procedure: for a chooser
    // whose move failed part way, so that it shows where its folder chooser really stands. A
    // drive's text from before its label came stands for the drive as it shows now.
    void restoreDrive(const NativeString& drive);

    // The user's pick of a row: sets Drive to its text. A row outside the list picks nothing.
    void pick(int row);

    // Reads the drives again, as the list drops down, so that drives mounted since appear. When
    // they cannot be read the rows stay as they were read last, and nobody is told yet: only a
    // pick acts on the drives, and a pick that fails is reported as any failed pick is.
    void refresh() noexcept;

    const std::vector<DriveRow>& rows() const { return m_rows; }
    // The row showing Drive, or -1 when none does: the drives could not be read as it moved
    // onto a drive the rows did not have yet.
    int currentRow() const;

    void setChangeHandler(std::function<void()> procedure) { m_change.set(std::move(procedure)); }

protected:
    // The toolkit shows rows() afresh; showDrive() follows at once.
    virtual void showRows() {}
    // The toolkit shows currentRow() as the current one.
    virtual void showDrive() {}

private:
    void driveAnswered(const Volume& before, const Volume& now) override;
    void readRows();
    void show();

    EventVolumes& m_drives;
    NativeString m_drive;
    std::vector<DriveRow> m_rows;
    EventProcedure m_change;
};

} // namespace sorvane
