#include "toolkit/win32/win32_dir_list_box.h"

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/owner_drawn_item.h"
#include "toolkit/win32/place_icons.h"

#include <algorithm>
#include <exception>

namespace sorvane {

namespace {

constexpr UINT_PTR fillTimer = 1;
constexpr int indentStep = 8;
// How long one slice of a long list's rows may hold the window's thread. The rows that show
// come first; the rest follow, slice by slice, between the window's other messages.
constexpr double sliceMilliseconds = 15;
// Rows added between looks at the clock.
constexpr std::size_t rowsBetweenLooks = 16;

double millisecondsNow()
{
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

} // namespace

Win32DirListBox::Win32DirListBox(const Volumes& volumes, FolderReads& reads, EventRunner events,
                                 PlaceIcons& icons, const ControlPlace& place,
                                 std::function<void()> openedAgain)
    : DirListBox(volumes, reads), m_events(std::move(events)), m_icons(icons),
      m_openedAgain(std::move(openedAgain)), m_dpi(place.dpi)
{
    m_handle = createChild(WC_LISTBOXW, L"",
                           WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                               LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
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
    if (IsWindow(m_handle)) {
        SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_listProcedure));
        SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
    }
}

void Win32DirListBox::showFolder()
{
    m_openRows = openRows();
    m_openRow = static_cast<int>(m_openRows.size()) - 1;

    KillTimer(m_handle, fillTimer);
    SendMessageW(m_handle, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m_handle, LB_RESETCONTENT, 0, 0);
    std::size_t characters = 0;
    for (std::size_t row = 0; row < rowCount(); ++row)
        characters += rowText(row).size() + 1;
    SendMessageW(m_handle, LB_INITSTORAGE, rowCount(), characters * sizeof(wchar_t));
    m_shownRows = 0;
    // The rows in view and the open folder's now; the rest from the timer, so that opening a
    // folder of many subfolders holds the window's thread no longer than a slice.
    RECT client{};
    GetClientRect(m_handle, &client);
    const LRESULT rowHeight = SendMessageW(m_handle, LB_GETITEMHEIGHT, 0, 0);
    const std::size_t inView =
        rowHeight > 0 ? static_cast<std::size_t>(client.bottom / rowHeight) + 1 : 0;
    addSlice(std::max(inView, m_openRows.size()), 0);
    SendMessageW(m_handle, LB_SETCURSEL, static_cast<WPARAM>(m_openRow), 0);
    SendMessageW(m_handle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_handle, nullptr, TRUE);
}

void Win32DirListBox::addSlice(std::size_t atLeast, double milliseconds)
{
    const double until = millisecondsNow() + milliseconds;
    while (m_shownRows < rowCount()) {
        SendMessageW(m_handle, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(rowText(m_shownRows).c_str()));
        ++m_shownRows;
        if (m_shownRows >= atLeast && m_shownRows % rowsBetweenLooks == 0 &&
            millisecondsNow() >= until)
            break;
    }
    // A timer's message comes after input and painting, so that the window answers between
    // slices.
    if (m_shownRows < rowCount())
        SetTimer(m_handle, fillTimer, USER_TIMER_MINIMUM, nullptr);
    else
        KillTimer(m_handle, fillTimer);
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
    if (message == WM_TIMER && wParam == fillTimer) {
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        box.addSlice(0, sliceMilliseconds);
        // The rows in view were added first: only the scroll bar changes.
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN && box.takesEnter()) {
        // No failure may cross into the system's code that called this procedure: one met
        // outside the opening's own event procedure is shown as that one's is.
        try {
            box.open(box.highlighted());
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            box.m_events([&failure] { std::rethrow_exception(failure); });
        }
        return 0;
    }
    return listProcedure();
}

} // namespace sorvane
