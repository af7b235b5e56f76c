#pragma once

#include "runtime/drive_list_box.h"
#include "toolkit/win32/child_control.h"

namespace sorvane {

class PlaceIcons;

// The drive chooser as an owner-drawn drop-down list of the drives, each with its kind's icon and
// its text (kept by the list too, so that screen readers read it). The list is read again each
// time it drops down; a pick sets Drive through the dispatcher, after which the list shows Drive
// again, so a pick that failed snaps back.
class Win32DriveListBox : public DriveListBox, public ChildControl
{
public:
    Win32DriveListBox(EventVolumes& drives, EventRunner events, PlaceIcons& icons,
                      const ControlPlace& place);

    void notified(WORD code) override;
    void drawItem(const DRAWITEMSTRUCT& item) override;
    void applyDpi(UINT dpi, int fieldHeight) override;

protected:
    void showRows() override;
    void showDrive() override;

private:
    void picked(int row);

    EventRunner m_events;
    PlaceIcons& m_icons;
    UINT m_dpi = 96;
};

} // namespace sorvane
