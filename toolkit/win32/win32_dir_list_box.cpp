#include "toolkit/win32/win32_dir_list_box.h"

#include "runtime/folder_row_search.h"
#include "toolkit/win32/accessible_list_rows.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/owner_drawn_item.h"
#include "toolkit/win32/place_icons.h"

#include <exception>
#include <optional>
#include <utility>

namespace sorvane {

namespace {

constexpr int indentStep = 8;

} // namespace

Win32DirListBox::Win32DirListBox(const Volumes& volumes, FolderReads& reads, EventRunner events,
                                 PlaceIcons& icons, const ControlPlace& place, NativeString name,
                                 std::function<void()> openedAgain)
    : DirListBox(volumes, reads), m_events(std::move(events)), m_icons(icons),
      m_name(std::move(name)), m_openedAgain(std::move(openedAgain)), m_dpi(place.dpi)
{
    m_handle = createChild(WC_LISTBOXW, L"",
                           WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NODATA |
                               LBS_NOINTEGRALHEIGHT,
                           WS_EX_CLIENTEDGE, place);
    m_focusMarkHidden = (SendMessageW(m_handle, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
    // The list's own procedure, taken over in the window itself: a subclass of the common
    // controls looks itself up in the window's properties at every message, which under Wine
    // asks the server each time.
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_listProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(messages)));
    showFolder();
}

Win32DirListBox::~Win32DirListBox()
{
    if (m_accessible) {
        m_accessible->disconnect();
        m_accessible->Release();
    }
    if (IsWindow(m_handle)) {
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_listProcedure));
        SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
    }
}

void Win32DirListBox::showFolder()
{
    m_openRows = openRows();
    m_openRow = static_cast<int>(m_openRows.size()) - 1;

    // The list holds only the count: a row is built when it is drawn or read, so that a folder of
    // many subfolders costs no more to show, or to leave, than one of a few.
    SendMessageW(m_handle, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_handle, LB_RESETCONTENT, 0, 0);
    SendMessageW(m_handle, LB_SETCOUNT, rowCount(), 0);
    SendMessageW(m_handle, LB_SETCURSEL, static_cast<WPARAM>(m_openRow), 0);
    SendMessageW(m_handle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_handle, nullptr, TRUE);
    NotifyWinEvent(EVENT_OBJECT_REORDER, m_handle, OBJID_CLIENT, CHILDID_SELF);
}

void Win32DirListBox::highlightRowStartingWith(wchar_t typed)
{
    const wchar_t firstHalf = std::exchange(m_firstHalf, 0);
    if (IS_HIGH_SURROGATE(typed)) {
        m_firstHalf = typed;
        return;
    }
    const char32_t character =
        firstHalf && IS_LOW_SURROGATE(typed)
            ? 0x10000 + ((char32_t(firstHalf) - 0xD800) << 10) + (char32_t(typed) - 0xDC00)
            : char32_t(typed);
    const LRESULT caret = SendMessageW(m_handle, LB_GETCARETINDEX, 0, 0);
    const std::optional<std::size_t> row =
        rowStartingWith(*this, character,
                        caret >= 0 ? std::optional(static_cast<std::size_t>(caret)) : std::nullopt);
    if (!row)
        return;
    SendMessageW(m_handle, LB_SETCURSEL, *row, 0);
    SendMessageW(GetParent(m_handle), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_handle), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(m_handle));
}

void Win32DirListBox::notified(WORD code)
{
    if (code == LBN_DBLCLK)
        open(highlighted());
}

void Win32DirListBox::drawItem(const DRAWITEMSTRUCT& item)
{
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= rowCount()) {
        FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
        return;
    }
    const FolderRow row = rowAt(item.itemID);
    DRAWITEMSTRUCT shown = item;
    if (m_focusMarkHidden)
        shown.itemState |= ODS_NOFOCUSRECT;
    drawListItem(
        shown, [&](int size) { return m_icons.folder(row.open, size); },
        scaledPixels(indentStep, m_dpi) * row.level, row.text.c_str(), m_dpi);
}

void Win32DirListBox::applyDpi(UINT dpi, int)
{
    m_dpi = dpi;
    SendMessageW(m_handle, LB_SETITEMHEIGHT, 0, listItemHeight(m_handle, dpi));
}

FolderRow Win32DirListBox::rowAt(std::size_t row) const
{
    return row < m_openRows.size() ? m_openRows[row] : subfolderRow(row - m_openRows.size());
}

const NativeString& Win32DirListBox::rowText(std::size_t row) const
{
    return row < m_openRows.size() ? m_openRows[row].text : subfolders()[row - m_openRows.size()];
}

NativeString Win32DirListBox::rowName(std::size_t row) const
{
    return row < rowCount() ? rowText(row) : NativeString();
}

NativeString Win32DirListBox::rowDescription(std::size_t row) const
{
    if (row >= rowCount())
        return {};
    return nativeText(folderRowDescription(rowAt(row).level, static_cast<int>(row) == m_openRow));
}

int Win32DirListBox::highlighted() const
{
    return static_cast<int>(SendMessageW(m_handle, LB_GETCURSEL, 0, 0));
}

void Win32DirListBox::open(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rowCount())
        return;
    if (row == m_openRow) {
        m_openedAgain();
        return;
    }
    const NativeString folder = rowAt(static_cast<std::size_t>(row)).path;
    m_events([&] { setPath(folder); });
    // Back on the open folder, also when it could not be left.
    SendMessageW(m_handle, LB_SETCURSEL, static_cast<WPARAM>(m_openRow), 0);
}

void Win32DirListBox::openFromSystem(int row) noexcept
{
    try {
        open(row);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        m_events([&failure] { std::rethrow_exception(failure); });
    }
}

LRESULT CALLBACK Win32DirListBox::messages(HWND list, UINT message, WPARAM wParam,
                                           LPARAM lParam) noexcept
{
    auto& box = *reinterpret_cast<Win32DirListBox*>(GetWindowLongPtrW(list, GWLP_USERDATA));
    const auto listProcedure = [&] {
        return CallWindowProcW(box.m_listProcedure, list, message, wParam, lParam);
    };
    if (message == WM_GETDLGCODE && lParam) {
        const auto& key = *reinterpret_cast<const MSG*>(lParam);
        if (key.message == WM_KEYDOWN && key.wParam == VK_RETURN && box.takesEnter())
            return listProcedure() | DLGC_WANTMESSAGE;
    }
    if (message == WM_UPDATEUISTATE && (HIWORD(wParam) & UISF_HIDEFOCUS)) {
        // Kept here rather than asked of the system, which not everywhere keeps it for a child
        // or hands it on to an owner-drawn list as ODS_NOFOCUSRECT.
        if (LOWORD(wParam) == UIS_SET || LOWORD(wParam) == UIS_CLEAR) {
            box.m_focusMarkHidden = LOWORD(wParam) == UIS_SET;
            InvalidateRect(list, nullptr, FALSE);
        }
    }
    if (message == WM_CHAR) {
        // A list without strings of its own finds no row by what is typed: found here.
        box.highlightRowStartingWith(static_cast<wchar_t>(wParam));
        return 0;
    }
    // Clients that still hold the list's object are told from now on that it is gone.
    if (message == WM_NCDESTROY && box.m_accessible)
        box.m_accessible->disconnect();
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        if (!box.m_accessible)
            box.m_accessible = new AccessibleListRows(list, box);
        if (const LRESULT answer = box.m_accessible->answer(wParam))
            return answer;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN && box.takesEnter()) {
        box.openFromSystem(box.highlighted());
        return 0;
    }
    if (message == AccessibleListRows::defaultActionMessage) {
        box.openFromSystem(static_cast<int>(wParam));
        return 0;
    }
    return listProcedure();
}

} // namespace sorvane
