#pragma once

#include "runtime/drive_list_box.h"

class QComboBox;
class QWidget;

namespace sorvane {

class DriveComboBox;
class UserEvents;

// The drive chooser as a drop-down list of the drives, each with an icon for its kind. The list
// is read again each time it drops down, so drives mounted since appear; when the drives cannot
// be read then, it drops down as it stood. A pick sets Drive through the dispatcher; afterwards
// the list shows Drive again, so a pick that failed snaps back. The wheel picks only while the
// list has the focus.
class QtDriveListBox : public DriveListBox
{
public:
    QtDriveListBox(EventVolumes& drives, UserEvents& events, QWidget& parent);

    QComboBox& widget() const;

protected:
    void showRows() override;
    void showDrive() override;

private:
    void picked(int row);

    UserEvents& m_events;
    DriveComboBox* m_combo;
};

} // namespace sorvane
