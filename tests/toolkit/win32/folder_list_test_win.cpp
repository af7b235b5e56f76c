#include "runtime/dir_list_box.h"
#include "tests/support/accessible_rows_win.h"
#include "tests/support/table_row.h"
#include "tests/toolkit/win32/win32_main_under_test.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// Whether the list, once it has painted what it has to, shows the dotted focus rectangle on its
// current row: the top edge of the row is then of two colours, not of the fill's one.
bool showsFocusMark(HWND list)
{
    UpdateWindow(list);
    RECT row{};
    const auto current = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(current),
                 reinterpret_cast<LPARAM>(&row));
    const HDC screen = GetDC(list);
    std::set<COLORREF> colours;
    for (LONG x = row.left; x < row.right; ++x)
        colours.insert(GetPixel(screen, x, row.top));
    ReleaseDC(list, screen);
    return colours.size() > 1;
}

struct FocusMarkCase
{
    const char* name;
    const char* list;
    bool focused;
    // What the system tells each control of the window's state, in turn: whether focus marks
    // are hidden until the keyboard is used (UIS_SET) or shown (UIS_CLEAR).
    std::vector<WORD> uiStates;
    bool expectedMark;
};

class Win32FolderListFocus : public Win32Main, public testing::WithParamInterface<FocusMarkCase>
{};

TEST_P(Win32FolderListFocus, drawsTheFocusMarkAsStandardControlsDo)
{
    const FocusMarkCase& row = GetParam();
    const HWND list = control(row.list);
    SetFocus(row.focused ? list : control("Text1"));
    deliverWaitingMessages();
    // Painted before the state changes, so that what follows must paint it afresh.
    UpdateWindow(list);
    for (const WORD action : row.uiStates)
        SendMessageW(list, WM_UPDATEUISTATE, MAKEWPARAM(action, UISF_HIDEFOCUS), 0);
    EXPECT_EQ(showsFocusMark(list), row.expectedMark);
}

const FocusMarkCase focusMarkCases[] = {
    {"focusedDir1", "Dir1", true, {}, true},
    {"focusedDir2", "Dir2", true, {}, true},
    {"notFocused", "Dir1", false, {}, false},
    {"hiddenMarks", "Dir2", true, {UIS_SET}, false},
    {"marksShownAgainOnceTheKeyboardIsUsed", "Dir1", true, {UIS_SET, UIS_CLEAR}, true},
    {"otherStatesLeaveTheMark", "Dir1", true, {UIS_INITIALIZE}, true},
};

INSTANTIATE_TEST_SUITE_P(Win32, Win32FolderListFocus, testing::ValuesIn(focusMarkCases), nameOfRow);

// More subfolders than a list of its own strings could drop in the time the window may be held.
class Win32LongFolderList : public Win32Main
{
protected:
    static constexpr int albums = 600;

    Win32LongFolderList()
    {
        many = folder.makeFolder(L"Music\\Many").native();
        for (int number = 0; number < albums; ++number) {
            wchar_t name[16];
            swprintf(name, 16, L"Album %03d", number);
            CreateDirectoryW(joinPath(many, name).c_str(), nullptr);
            names.emplace_back(name);
        }
    }

    NativeString many;
    std::vector<std::wstring> names;
};

// A screen reader reads each row by name, the open folder's highlighted, its subfolders after it
// in order, every one there at once; then, the folder left, only the new folder's rows.
TEST_F(Win32LongFolderList, screenReadersReadEveryRowOfTheOpenFolder)
{
    const HWND list = control("Dir2");
    DirListBox& chooser = main->window().dirListBox("Dir2");
    chooser.setPath(many);
    const AccessibleList shown = readAccessibleList(list);
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.role, ROLE_SYSTEM_LIST);
    ASSERT_GE(shown.selected, 0);
    const auto openRow = static_cast<std::size_t>(shown.selected);
    ASSERT_EQ(shown.rows.size(), openRow + 1 + albums);
    EXPECT_EQ(shown.rows[openRow].name, L"Many");
    std::vector<std::wstring> subfolders;
    for (std::size_t row = openRow + 1; row < shown.rows.size(); ++row)
        subfolders.push_back(shown.rows[row].name);
    EXPECT_EQ(subfolders, names);
    for (const AccessibleRow& row : shown.rows)
        EXPECT_EQ(row.role, ROLE_SYSTEM_LISTITEM) << std::string(row.name.begin(), row.name.end());
    EXPECT_TRUE(shown.rows[openRow].state & STATE_SYSTEM_SELECTED);
    EXPECT_TRUE(shown.rows.back().state & STATE_SYSTEM_OFFSCREEN);

    chooser.setPath(joinPath(music, L"Live"));
    const std::vector<std::wstring> left = accessibleRowNames(list);
    EXPECT_EQ(left.size(), chooser.rows().rows.size());
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back(), L"Live");
}

// Typing a letter highlights the next row whose name starts with it, in either case, from the top
// again after the last, and opens nothing.
TEST_F(Win32LongFolderList, aTypedLetterHighlightsTheNextRowStartingWithIt)
{
    const HWND list = control("Dir1");
    DirListBox& chooser = main->window().dirListBox("Dir1");
    chooser.setPath(many);
    SetFocus(list);
    // The row highlighted once the letter is typed.
    const auto type = [list](wchar_t letter) {
        PostMessageW(list, WM_CHAR, letter, 1);
        deliverWaitingMessages();
        const auto row = SendMessageW(list, LB_GETCURSEL, 0, 0);
        const std::vector<std::wstring> names = accessibleRowNames(list);
        return row >= 0 && static_cast<std::size_t>(row) < names.size()
                   ? names[static_cast<std::size_t>(row)]
                   : std::wstring();
    };
    EXPECT_EQ(type(L'a'), L"Album 000");
    EXPECT_EQ(type(L'A'), L"Album 001");
    // No album starts with m: from the top again, the folder above the open one first.
    EXPECT_EQ(type(L'm'), L"Music");
    EXPECT_EQ(type(L'm'), L"Many");
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(SendMessageW(list, LB_GETCOUNT, 0, 0) - 1),
                 0);
    EXPECT_EQ(type(L'a'), L"Album 000");
    EXPECT_EQ(chooser.Path(), many);
}

// A letter beyond 16 bits comes to the list as two characters, its two halves: together they
// find the folder that begins with it.
TEST_F(Win32Main, aTypedLetterBeyondSixteenBitsFindsItsFolder)
{
    const NativeString deseret = L"\U00010400 Deseret";
    folder.makeFolder(L"Music\\" + deseret);
    const HWND dir1 = control("Dir1");
    main->window().dirListBox("Dir1").refresh();
    SetFocus(dir1);
    PostMessageW(dir1, WM_CHAR, 0xD801, 1);
    PostMessageW(dir1, WM_CHAR, 0xDC00, 1);
    deliverWaitingMessages();
    const auto row = SendMessageW(dir1, LB_GETCURSEL, 0, 0);
    EXPECT_EQ(row, accessibleRowOf(dir1, deseret));
}

} // namespace
} // namespace sorvane::test
