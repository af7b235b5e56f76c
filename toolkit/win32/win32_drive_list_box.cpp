#include "toolkit/win32/win32_drive_list_box.h"

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/owner_drawn_item.h"
#include "toolkit/win32/place_icons.h"

#include <algorithm>

namespace sorvane {

Win32DriveListBox::Win32DriveListBox(const Volumes& volumes, EventRunner events, PlaceIcons& icons,
                                     HWND form, int id)
    : DriveListBox(volumes), m_events(std::move(events)), m_icons(icons)
{
    m_handle = createChild(WC_COMBOBOXW, L"",
                           WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                               CBS_HASSTRINGS,
                           0, form, id);
    readDrives();
}

void Win32DriveListBox::notified(WORD code)
{
    switch (code) {
    case CBN_DROPDOWN:
        refreshDrives();
        break;
    // A pick from the open list, or an arrow key on the closed one.
    case CBN_SELENDOK:
        pick(static_cast<int>(SendMessageW(m_handle, CB_GETCURSEL, 0, 0)));
        break;
    case CBN_SELCHANGE:
        if (!SendMessageW(m_handle, CB_GETDROPPEDSTATE, 0, 0))
            pick(static_cast<int>(SendMessageW(m_handle, CB_GETCURSEL, 0, 0)));
        break;
    case CBN_SELENDCANCEL:
        selectDrive();
        break;
    default:
        break;
    }
}

void Win32DriveListBox::drawItem(const DRAWITEMSTRUCT& item)
{
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= m_entries.size()) {
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    const Entry& entry = m_entries[item.itemID];
    drawListItem(
        item, [&](int size) { return m_icons.drive(entry.kind, size); }, 0, entry.text.c_str(),
        m_dpi);
}

void Win32DriveListBox::applyDpi(UINT dpi, int fieldHeight)
{
    m_dpi = dpi;
    // The field's frame takes three pixels above and below its item.
    SendMessageW(m_handle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(fieldHeight - 6, 1));
    SendMessageW(m_handle, CB_SETITEMHEIGHT, 0, listItemHeight(m_handle, dpi));
}

void Win32DriveListBox::refreshDrives() noexcept
{
    try {
        readDrives();
    } catch (...) {
        // The list drops down as it was read last; a pick from it that fails is told then.
    }
}

void Win32DriveListBox::readDrives()
{
    const std::vector<Volume> drives = volumes().list();
    SendMessageW(m_handle, CB_RESETCONTENT, 0, 0);
    m_entries.clear();
    for (const Volume& volume : drives)
        addEntry(volume.text, volume.mountPoint, volume.kind);
    // A drive gone since the chooser moved onto it stays listed while the chooser stands there.
    if (entryOf(Drive()) < 0)
        addEntry(Drive(), NativeString(), VolumeKind::Fixed);
    selectDrive();
}

void Win32DriveListBox::addEntry(const NativeString& text, const NativeString& root,
                                 VolumeKind kind)
{
    m_entries.push_back({text, root, kind});
    SendMessageW(m_handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int Win32DriveListBox::entryOf(const NativeString& text) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.text == text; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

void Win32DriveListBox::selectDrive()
{
    SendMessageW(m_handle, CB_SETCURSEL, static_cast<WPARAM>(entryOf(Drive())), 0);
}

void Win32DriveListBox::showDrive()
{
    if (entryOf(Drive()) < 0)
        readDrives();
    else
        selectDrive();
}

void Win32DriveListBox::pick(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    const NativeString picked = m_entries[static_cast<std::size_t>(index)].text;
    m_events([&] { setDrive(picked); });
    selectDrive();
}

} // namespace sorvane
