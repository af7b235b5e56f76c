#pragma once

#include "runtime/drive_list_box.h"
#include "toolkit/win32/child_control.h"

#include <vector>

namespace sorvane {

class PlaceIcons;

// The drive chooser as an owner-drawn drop-down list of the drives, each with its kind's icon and
// its text (kept by the list too, so that screen readers read it). The list is read again each
// time it drops down; a pick sets Drive through the dispatcher, after which the list shows Drive
// again, so a pick that failed snaps back.
class Win32DriveListBox : public DriveListBox, public ChildControl
{
public:
    Win32DriveListBox(const Volumes& volumes, EventRunner events, PlaceIcons& icons, HWND form,
                      int id);

    void notified(WORD code) override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    void applyDpi(UINT dpi, int fieldHeight) override;

protected:
    void showDrive() override;

private:
    struct Entry
    {
        NativeString text;
        NativeString root;
        VolumeKind kind;
    };

    void refreshDrives() noexcept;
    void readDrives();
    void addEntry(const NativeString& text, const NativeString& root, VolumeKind kind);
    int entryOf(const NativeString& text) const;
    void selectDrive();
    void pick(int index);

    EventRunner m_events;
    PlaceIcons& m_icons;
    std::vector<Entry> m_entries;
    UINT m_dpi = 96;
};

} // namespace sorvane
