#include "tests/support/table_row.h"
#include "tests/toolkit/win32/win32_main_under_test.h"

#include <gtest/gtest.h>
#include <set>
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

} // namespace
} // namespace sorvane::test
