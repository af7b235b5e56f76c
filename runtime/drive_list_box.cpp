/*
 * Keeps the drives as rows and the text of the chosen one, which is matched to its row by that
 * text alone. setDrive() and pick() lead to the change procedure; restoreDrive(), refresh() and
 * driveAnswered() only update what is shown. readRows() makes sure the chosen drive has a row,
 * even when the system no longer lists it.
 */
#include "runtime/drive_list_box.h"

#include "system/error.h"

#include <algorithm>

namespace sorvane {

DriveListBox::DriveListBox(EventVolumes& drives)
    : m_drives(drives), m_drive(drives.volumeOf(drives.workingFolder()).text)
{
    readRows();
    // Registered last: if readRows() throws, the destructor does not run, and nothing would call
    // unwatch().
    m_drives.watch(*this);
}

DriveListBox::~DriveListBox()
{
    m_drives.unwatch(*this);
}

void DriveListBox::setDrive(const NativeString& drive)
{
    if (drive == m_drive)
        return;
    if (!m_drives.find(drive))
        throw Error(displayText(drive) + " is not a drive of this system.");
    m_drive = drive;
    show();
    m_change.run();
}

void DriveListBox::restoreDrive(const NativeString& drive)
{
    const NativeString shown = m_drives.currentText(drive);
    if (shown == m_drive)
        return;
    m_drive = shown;
    show();
}

void DriveListBox::pick(int row)
{
    // Drops -1, the value currentRow() gives for no row, as well as rows past the end.
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    // A copy: the move may read the rows afresh.
    const NativeString picked = m_rows[static_cast<std::size_t>(row)].text;
    setDrive(picked);
}

void DriveListBox::refresh() noexcept
{
    m_drives.askAfresh();
    try {
        readRows();
    } catch (...) {
        return;
    }
    showRows();
    showDrive();
}

int DriveListBox::currentRow() const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&](const DriveRow& row) { return row.text == m_drive; });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

void DriveListBox::readRows()
{
    // Built apart, so that a list() that throws leaves the old rows for refresh() to keep.
    std::vector<DriveRow> rows;
    for (const Volume& volume : m_drives.list())
        rows.push_back({volume.text, volume.kind});
    m_rows = std::move(rows);
    // A drive gone since the chooser moved onto it stays listed while the chooser stands there.
    if (currentRow() < 0)
        m_rows.push_back({m_drive, VolumeKind::Fixed});
}

void DriveListBox::driveAnswered(const Volume& before, const Volume& now)
{
    bool shown = false;
    for (DriveRow& row : m_rows) {
        if (row.text == before.text) {
            row = {now.text, now.kind};
            shown = true;
        }
    }
    if (m_drive == before.text) {
        // Follows the new text, or currentRow() would no longer find the row changed above.
        m_drive = now.text;
        shown = true;
    }
    if (!shown)
        return;
    showRows();
    showDrive();
}

void DriveListBox::show()
{
    // A drive mounted after the rows were read: the rows catch up.
    if (currentRow() < 0) {
        readRows();
        showRows();
    }
    showDrive();
}

} // namespace sorvane
