// The start-up benchmark's reference for what Main's controls cost by themselves: a Win32 window
// of Main's size, style, icon, manifest and font with the same controls in the same places, two
// group boxes, two drop-down lists of the drives with their icon, two lists of folder rows with
// folder icons, a label, a text box and three buttons, and no logic. It reads its working folder
// once, for the subfolders that both folder lists show.

#include "resources/resource_ids.h"
#include "system/windows_api.h"

#include <cwctype>
#include <string>
#include <vector>

namespace {

// These identifiers come back as CtlID when a row is drawn, which is how drawItem tells a drive
// from a folder.
constexpr int driveList1 = 101;
constexpr int driveList2 = 102;
constexpr int folderList1 = 103;
constexpr int folderList2 = 104;

// Set once by wWinMain before it adds the choosers: the font is needed to measure rows and make
// controls, the icons when the rows are first painted.
HFONT font = nullptr;
HICON driveIcon = nullptr;
HICON openIcon = nullptr;
HICON closedIcon = nullptr;
int openRows = 0; // the folder lists' first rows, down to the working folder, show it open
// What both folder lists show; each list holds only their count, as the program's do.
std::vector<std::wstring> folderRows;

int pixels(int twips, UINT dpi)
{
    // There are 1440 twips to the inch, so the window's 5490 twips are 366 pixels at 96 dpi;
    // MulDiv rounds to the nearest pixel.
    return MulDiv(twips, static_cast<int>(dpi), 1440);
}

int itemHeight()
{
    const HDC context = GetDC(nullptr);
    // A new screen context holds the system font, so the metrics would be those of another font
    // without this.
    const HGDIOBJ previous = SelectObject(context, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    ReleaseDC(nullptr, context);
    const int icon = GetSystemMetrics(SM_CYSMICON);
    // The taller of text and icon, and two pixels more: text of 15 beside an icon of 16 makes rows
    // of 18.
    return (metrics.tmHeight > icon ? metrics.tmHeight : icon) + 2;
}

void drawItem(const DRAWITEMSTRUCT& item)
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // Windows sends -1 for a control with no item to draw. The background is painted by now, and
    // going on would look up a row that does not exist.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const bool isDrive = item.CtlID == driveList1 || item.CtlID == driveList2;
    const HICON icon =
        isDrive ? driveIcon : (static_cast<int>(item.itemID) < openRows ? openIcon : closedIcon);
    const int size = GetSystemMetrics(SM_CXSMICON);
    RECT place = item.rcItem;
    DrawIconEx(item.hDC, place.left + 2, place.top + (place.bottom - place.top - size) / 2, icon,
               size, size, 0, nullptr, DI_NORMAL);
    // The icon starts 2 pixels in, so the text follows it after a gap of 4: with a 16 pixel icon
    // it begins at 22.
    place.left += size + 6;
    wchar_t drive[MAX_PATH];
    if (isDrive)
        SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(drive));
    // The drive lists keep their own strings, but the folder lists are made with LBS_NODATA and
    // have no text to ask for, so theirs is looked up in folderRows by row number.
    const wchar_t* const text = isDrive ? drive : folderRows.at(item.itemID).c_str();
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Without DT_NOPREFIX an ampersand in a folder's name would be taken as a mark to underline
    // the next letter.
    DrawTextW(item.hDC, text, -1, &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MEASUREITEM: {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // This message arrives while the control is still being created, before child sends it the
        // font, so itemHeight measures with the shared one. A combo box asks twice: with -1 for
        // its closed field, then for the rows of its list.
        item.itemHeight = item.itemID == static_cast<UINT>(-1) ? 15 : itemHeight();
        return TRUE;
    }
    case WM_DRAWITEM:
        drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        // Both the Close button and the Escape key, which IsDialogMessageW translates, arrive as
        // IDCANCEL. Destroying the window leads to WM_DESTROY, whose quit message ends the loop;
        // the other commands do nothing.
        if (LOWORD(wParam) == IDCANCEL)
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// A place given in twips, in pixels.
RECT place(int left, int top, int width, int height, UINT dpi)
{
    // The far edges are converted from their own twips rather than by adding a rounded width, so
    // edges that share a place in twips share a pixel too.
    return {pixels(left, dpi), pixels(top, dpi), pixels(left + width, dpi),
            pixels(top + height, dpi)};
}

// A control made at its place with its font, as Main's are.
HWND child(HWND window, const wchar_t* className, const wchar_t* text, DWORD style,
           DWORD extendedStyle, int id, RECT rect)
{
    // For a child window the menu argument carries the control's identifier.
    const HWND made = CreateWindowExW(
        extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return made;
}

// The working folder's subfolders, read in one pass.
std::vector<std::wstring> subfolders()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(L"*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // The first entry is already in found when the search opens, so it is handled before the next
    // is asked for.
    do {
        const std::wstring name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// A frame with a drive list and a folder list inside, as Main has two of; twips.
void addChooser(HWND window, const wchar_t* caption, int top, int driveId, int folderId,
                const std::vector<std::wstring>& folders, UINT dpi)
{
    child(window, WC_BUTTONW, caption, BS_GROUPBOX, 0, 0, place(120, top, 5295, 2175, dpi));
    // Reaching down over its open list, room for eight drives.
    RECT dropDown = place(240, top + 240, 5055, 315, dpi);
    // A combo box's height at creation includes its drop-down list, not just the closed field.
    dropDown.bottom += 8 * itemHeight();
    const HWND drives =
        child(window, WC_COMBOBOXW, L"",
              WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0,
              driveId, dropDown);
    wchar_t roots[256];
    const DWORD length = GetLogicalDriveStringsW(256, roots);
    // The roots lie one after another, each with its own terminator, and an empty string ends
    // them. From "C:\" the step is 3 + 1 characters, and "c:" is what gets added. Even 26 drives
    // need only 105 characters of the 256.
    for (const wchar_t* root = roots; root < roots + length && *root; root += lstrlenW(root) + 1) {
        const wchar_t drive[] = {static_cast<wchar_t>(towlower(root[0])), L':', 0};
        SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive));
    }
    SendMessageW(drives, CB_SETCURSEL, 0, 0);
    const HWND list = child(window, WC_LISTBOXW, L"",
                            WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NODATA |
                                LBS_NOINTEGRALHEIGHT,
                            WS_EX_CLIENTEDGE, folderId, place(240, top + 600, 5055, 1440, dpi));
    wchar_t path[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, path);
    std::wstring rest = path;
    // Both choosers fill the same rows, so the second starts over; otherwise each row would be
    // there twice.
    folderRows.clear();
    openRows = 0;
    for (std::size_t at = 0; at < rest.size();) {
        std::size_t end = rest.find(L'\\', at);
        if (end == std::wstring::npos)
            end = rest.size();
        const std::wstring part = at == 0 ? rest.substr(0, end + 1) : rest.substr(at, end - at);
        if (!part.empty())
            folderRows.push_back(part);
        ++openRows;
        at = end + 1;
    }
    folderRows.insert(folderRows.end(), folders.begin(), folders.end());
    // A list without data learns only how many rows it has, and it must know that before one can
    // be selected. The selected row is the working folder, the last open one: index 2 for
    // C:\Music\New, with its subfolders from index 3 on.
    SendMessageW(list, LB_SETCOUNT, folderRows.size(), 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(openRows - 1), 0);
}

HICON smallIcon(int resource)
{
    const int size = GetSystemMetrics(SM_CXSMICON);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                         IMAGE_ICON, size, size, 0));
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // Keeps the system from stopping the program with its own error box, for instance over a drive
    // with no disk in it; the call that failed returns an error instead.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"SameControls";
    RegisterClassExW(&windowClass);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const HWND window =
        CreateWindowExW(WS_EX_CONTROLPARENT, L"SameControls", L"Sorvane", style, CW_USEDEFAULT,
                        CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, nullptr);
    const HDC screen = GetDC(nullptr);
    const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font = CreateFontIndirectW(&metrics.lfMessageFont);
    RECT frame{0, 0, pixels(5490, dpi), pixels(5250, dpi)};
    // Grows the wanted client area by the caption and borders, so that the controls' places still
    // count from its corner.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centred in the work area, which leaves out the taskbar: a window 372 wide in one from 0 to
    // 1920 starts at 774.
    SetWindowPos(window, nullptr, (work.left + work.right - width) / 2,
                 (work.top + work.bottom - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadImageW(instance, MAKEINTRESOURCEW(SORVANE_ICON),
                                                     IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                     GetSystemMetrics(SM_CYICON), 0)));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon(SORVANE_ICON)));
    driveIcon = smallIcon(SORVANE_DRIVE_FIXED_ICON);
    openIcon = smallIcon(SORVANE_FOLDER_OPEN_ICON);
    closedIcon = smallIcon(SORVANE_FOLDER_CLOSED_ICON);

    // One read serves both choosers, so the folder's cost is counted once.
    const std::vector<std::wstring> folders = subfolders();
    // The order in which the controls are made is also the order in which Tab visits them.
    addChooser(window, L"MP3 Directory", 120, driveList1, folderList1, folders, dpi);
    addChooser(window, L"Target Playlist Directory", 2400, driveList2, folderList2, folders, dpi);
    child(window, WC_STATICW, L"Playlist Filename:", SS_LEFT | SS_NOPREFIX, 0, 0,
          place(120, 4680, 1200, 195, dpi));
    child(window, WC_EDITW, L"Playme.m3u", WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER,
          WS_EX_CLIENTEDGE, 0, place(120, 4920, 1935, 285, dpi));
    child(window, WC_BUTTONW, L"Generate", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK,
          place(2160, 4800, 975, 375, dpi));
    child(window, WC_BUTTONW, L"About", WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
          place(3240, 4800, 975, 375, dpi));
    child(window, WC_BUTTONW, L"Close", WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL,
          place(4320, 4800, 975, 375, dpi));

    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetFocus(GetDlgItem(window, driveList1));
    MSG message;
    // GetMessageW gives 0 for the quit message and -1 on failure, and either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab, Enter and Escape as a dialog would. A message it has taken is already
        // processed and must not be dispatched again.
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
