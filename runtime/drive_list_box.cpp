#include "runtime/drive_list_box.h"

#include "system/error.h"

namespace sorvane {

DriveListBox::DriveListBox(const Volumes& volumes)
    : m_volumes(volumes), m_drive(volumes.volumeOf(volumes.workingFolder()).text)
{}

void DriveListBox::setDrive(const NativeString& drive)
{
    if (drive == m_drive)
        return;
    if (!m_volumes.find(drive))
        throw Error(displayText(drive) + " is not a drive of this system.");
    m_drive = drive;
    showDrive();
    m_change.run();
}

void DriveListBox::restoreDrive(const NativeString& drive)
{
    if (drive == m_drive)
        return;
    m_drive = drive;
    showDrive();
}

} // namespace sorvane
