/*
 * Keeps a combo box's items in step with the rows the base class holds. Each item has the index of
 * its row in rows(), and both painting and picking rely on that. Choices arrive in notified() and
 * go through picked() into the event runner.
 */
#include "toolkit/win32/win32_drive_list_box.h"

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/owner_drawn_item.h"
#include "toolkit/win32/place_icons.h"

namespace sorvane {

Win32DriveListBox::Win32DriveListBox(EventVolumes& drives, EventRunner events, PlaceIcons& icons,
                                     const ControlPlace& place)
    : DriveListBox(drives), m_events(std::move(events)), m_icons(icons), m_dpi(place.dpi)
{
    m_handle = createChild(
        WC_COMBOBOXW, L"",
        WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, place);
    // The rows go in before the selection, because the CB_RESETCONTENT in showRows() clears the
    // selection too.
    showRows();
    showDrive();
}

void Win32DriveListBox::notified(WORD code)
{
    switch (code) {
    case CBN_DROPDOWN:
        refresh();
        break;
    // A pick from the open list, or an arrow key on the closed one.
    case CBN_SELENDOK:
        picked(static_cast<int>(SendMessageW(m_handle, CB_GETCURSEL, 0, 0)));
        break;
    // While the list is down this only tells of a moving highlight, so it counts as a pick only
    // when the list is closed.
    case CBN_SELCHANGE:
        if (!SendMessageW(m_handle, CB_GETDROPPEDSTATE, 0, 0))
            picked(static_cast<int>(SendMessageW(m_handle, CB_GETCURSEL, 0, 0)));
        break;
    case CBN_SELENDCANCEL:
        showDrive();
        break;
    default:
        break;
    }
}

void Win32DriveListBox::drawItem(const DRAWITEMSTRUCT& item)
{
    // Item -1 is a field with nothing selected; it and an index past rows() get a plain
    // background.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= rows().size()) {
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    const DriveRow& row = rows()[item.itemID];
    drawListItem(
        item, [&](int size) { return m_icons.drive(row.kind, size); }, 0, row.text.c_str(), m_dpi);
}

void Win32DriveListBox::applyDpi(UINT dpi, int fieldHeight)
{
    m_dpi = dpi;
    // Item -1 means the closed field; item 0 sets the height of every row in a fixed-height list.
    SendMessageW(m_handle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldItemHeight(fieldHeight));
    SendMessageW(m_handle, CB_SETITEMHEIGHT, 0, listItemHeight(m_handle, dpi));
}

void Win32DriveListBox::showRows()
{
    SendMessageW(m_handle, CB_RESETCONTENT, 0, 0);
    for (const DriveRow& row : rows())
        SendMessageW(m_handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.text.c_str()));
}

void Win32DriveListBox::showDrive()
{
    // CB_SETCURSEL sends no CBN_SELCHANGE, so this cannot start another pick.
    SendMessageW(m_handle, CB_SETCURSEL, static_cast<WPARAM>(currentRow()), 0);
}

void Win32DriveListBox::picked(int row)
{
    m_events([&] { pick(row); });
    showDrive();
}

} // namespace sorvane
