#pragma once

#include "runtime/drive_list_box.h"

#include <vector>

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
    QtDriveListBox(const Volumes& volumes, UserEvents& events, QWidget& parent);

    QComboBox& widget() const;

protected:
    void showDrive() override;

private:
    // Not a user's event, so outside the dispatcher: nothing may escape it into the event loop.
    void refreshDrives() noexcept;
    void readDrives();
    void addEntry(const NativeString& text, VolumeKind kind);
    // The entry showing the drive text, or -1 when none does.
    int entryOf(const NativeString& text) const;
    void selectDrive();
    void pick(int index);

    UserEvents& m_events;
    DriveComboBox* m_combo;
    // The native text of each entry; the entries' texts are for display only.
    std::vector<NativeString> m_texts;
};

} // namespace sorvane
