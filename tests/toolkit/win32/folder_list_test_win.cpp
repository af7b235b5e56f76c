#include "runtime/dir_list_box.h"
#include "tests/support/table_row.h"
#include "tests/toolkit/win32/win32_main_under_test.h"

#include <chrono>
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

std::vector<std::wstring> rowTexts(HWND list)
{
    std::vector<std::wstring> texts;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        std::wstring text(static_cast<std::size_t>(
                              SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0)),
                          L'\0');
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text.data()));
        texts.push_back(text);
    }
    return texts;
}

// Hands the window its messages, timers included, until the list holds that many rows; false
// if it never did, which only a broken list should ever see.
bool deliverUntilListHolds(HWND list, LRESULT rows)
{
    const auto patience = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (SendMessageW(list, LB_GETCOUNT, 0, 0) != rows) {
        if (std::chrono::steady_clock::now() > patience)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        deliverWaitingMessages();
    }
    return true;
}

// More subfolders than one slice of the window's time adds to a list.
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

// The rows above the open folder and the open folder's own are there at once, highlighted; its
// subfolders follow while the window goes on answering, all of them, in order.
TEST_F(Win32LongFolderList, showsEverySubfolderOnceFilled)
{
    const HWND list = control("Dir2");
    main->window().dirListBox("Dir2").setPath(many);
    const auto openRow = SendMessageW(list, LB_GETCURSEL, 0, 0);
    const std::vector<std::wstring> shownAtOnce = rowTexts(list);
    ASSERT_GT(shownAtOnce.size(), static_cast<std::size_t>(openRow));
    EXPECT_EQ(shownAtOnce[static_cast<std::size_t>(openRow)], L"Many");

    ASSERT_TRUE(deliverUntilListHolds(list, openRow + 1 + albums));
    const std::vector<std::wstring> rows = rowTexts(list);
    EXPECT_EQ(std::vector<std::wstring>(rows.begin() + openRow + 1, rows.end()), names);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), openRow);
}

// A folder opened while a long list is still being filled shows its own rows alone.
TEST_F(Win32LongFolderList, anotherFolderOpenedMeanwhileShowsOnlyItsRows)
{
    const HWND list = control("Dir2");
    DirListBox& chooser = main->window().dirListBox("Dir2");
    chooser.setPath(many);
    chooser.setPath(joinPath(music, L"Live"));
    const auto rows = static_cast<LRESULT>(chooser.rows().rows.size());
    ASSERT_TRUE(deliverUntilListHolds(list, rows));
    EXPECT_EQ(rowTexts(list).back(), L"Live");
}

} // namespace
} // namespace sorvane::test
