// The drive and folder choosers' own controls, driven by the messages the system sends for the
// user's mouse and keys.
#include "runtime/dir_list_box.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "tests/support/accessible_rows_win.h"
#include "tests/support/table_row.h"
#include "tests/toolkit/win32/win32_main_under_test.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

LPARAM middleOf(const RECT& place)
{
    return MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
}

int rowOf(HWND list, const wchar_t* text)
{
    return accessibleRowOf(list, text);
}

// The mouse on a row of a list, as the system posts it: a click, or a click and a second one
// soon after, which the list gets as a double click.
void clickRow(HWND list, int row, bool twice)
{
    RECT place;
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&place));
    const LPARAM at = middleOf(place);
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(list, WM_LBUTTONUP, 0, at);
    if (twice) {
        PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageW(list, WM_LBUTTONUP, 0, at);
    }
    deliverWaitingMessages();
}

// A click only highlights a folder; the double click opens it, and the target follows.
TEST_F(Win32Main, aClickHighlightsAFolderAndADoubleClickOpensIt)
{
    const HWND dir1 = control("Dir1");
    const int live = rowOf(dir1, L"Live");
    ASSERT_GE(live, 0);
    const NativeString opened = joinPath(music, L"Live");

    clickRow(dir1, live, false);
    EXPECT_EQ(SendMessageW(dir1, LB_GETCURSEL, 0, 0), live);
    EXPECT_EQ(main->window().dirListBox("Dir1").Path(), music);
    EXPECT_EQ(main->window().fileListBox("File1").Path(), music);

    clickRow(dir1, live, true);
    EXPECT_EQ(main->window().dirListBox("Dir1").Path(), opened);
    EXPECT_EQ(main->window().dirListBox("Dir2").Path(), opened);
    EXPECT_EQ(main->window().fileListBox("File1").names(),
              std::vector<NativeString>{L"02 Two.mp3"});
    EXPECT_TRUE(messageBox.shown.empty());
}

// A screen reader's user opens a folder by its row's default action, the double click it is named
// for, and finds the row under the pointer by its place on the screen.
TEST_F(Win32Main, aRowsDefaultActionOpensItsFolderAndItsPlaceFindsIt)
{
    const HWND dir1 = control("Dir1");
    const int live = rowOf(dir1, L"Live");
    ASSERT_GE(live, 0);
    // In view, where a pointer can be over it.
    SendMessageW(dir1, LB_SETTOPINDEX, static_cast<WPARAM>(live), 0);
    RECT place;
    SendMessageW(dir1, LB_GETITEMRECT, static_cast<WPARAM>(live), reinterpret_cast<LPARAM>(&place));
    POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    ClientToScreen(dir1, &middle);
    EXPECT_EQ(accessibleRowAt(dir1, middle), live);

    ASSERT_TRUE(doAccessibleDefaultAction(dir1, live));
    deliverWaitingMessages();
    const NativeString opened = joinPath(music, L"Live");
    EXPECT_EQ(main->window().dirListBox("Dir1").Path(), opened);
    EXPECT_EQ(main->window().dirListBox("Dir2").Path(), opened);
    EXPECT_TRUE(messageBox.shown.empty());
}

// The text a drop-down list shows in its field.
std::wstring shownDrive(HWND list)
{
    const auto row = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (row < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, row, 0)), L'\0');
    SendMessageW(list, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

// Main with a second drive o:, listed by both drive choosers.
class Win32MainTwoDrives : public Win32Main
{
protected:
    Win32MainTwoDrives()
    {
        other = folder.makeFolder(L"Other");
        volumes.add(other, L"o:");
        for (const char* drive : {"Drive1", "Drive2"})
            main->window().driveListBox(drive).refresh();
    }

    NativeString other;
};

// Set by code, the field shows the drive at once.
TEST_F(Win32MainTwoDrives, driveSetByCodeIsShown)
{
    main->window().driveListBox("Drive2").setDrive(L"o:");
    EXPECT_EQ(shownDrive(control("Drive2")), L"o:");
    EXPECT_EQ(shownDrive(control("Drive1")), L"c:");
}

struct DropDownPickCase
{
    const char* name;
    bool goneBeforeThePick;
};

class Win32MainDropDownPick : public Win32MainTwoDrives,
                              public testing::WithParamInterface<DropDownPickCase>
{};

// F4 opens the list, Down highlights the next drive without moving anything, and Enter picks it;
// a pick that fails is told, and the field snaps back to the drive the chooser stands on.
TEST_P(Win32MainDropDownPick, enterPicksTheHighlightedDrive)
{
    const HWND drive1 = control("Drive1");
    SetFocus(drive1);
    press(VK_F4);
    ASSERT_TRUE(SendMessageW(drive1, CB_GETDROPPEDSTATE, 0, 0));
    press(VK_DOWN);
    EXPECT_EQ(main->window().driveListBox("Drive1").Drive(), L"c:") << "moved on a highlight";
    const bool gone = GetParam().goneBeforeThePick;
    if (gone)
        volumes.remove(L"o:");

    press(VK_RETURN);

    EXPECT_FALSE(SendMessageW(drive1, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(main->window().driveListBox("Drive1").Drive(), gone ? L"c:" : L"o:");
    EXPECT_EQ(main->window().dirListBox("Dir1").Path(), gone ? music : other);
    EXPECT_EQ(main->window().driveListBox("Drive2").Drive(), gone ? L"c:" : L"o:");
    EXPECT_EQ(shownDrive(drive1), gone ? L"c:" : L"o:");
    EXPECT_EQ(messageBox.shown, gone ? std::vector<std::string>{"Sorvane: o: is not a drive of "
                                                                "this system."}
                                     : std::vector<std::string>{});
    EXPECT_TRUE(main->window().isLoaded()) << "Enter went on to the window's buttons";
}

INSTANTIATE_TEST_SUITE_P(Win32, Win32MainDropDownPick,
                         testing::Values(DropDownPickCase{"thereStill", false},
                                         DropDownPickCase{"goneSince", true}),
                         nameOfRow);

} // namespace
} // namespace sorvane::test
