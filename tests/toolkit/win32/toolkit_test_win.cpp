#include "runtime/dir_list_box.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "tests/support/accessible_rows_win.h"
#include "tests/support/table_row.h"
#include "tests/toolkit/win32/win32_main_under_test.h"
#include "toolkit/win32/dpi.h"
#include "ui/about.h"
#include "ui/main_layout.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// Where a control lies in the window's client area, and its size, in pixels.
RECT placeInClient(HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

struct PlaceCase
{
    const char* name;
    int left, top, width, height; // twips, relative to the window
    bool sizedToItsText = false;  // then only its place is given
};

class Win32MainPlaces : public Win32Main, public testing::WithParamInterface<PlaceCase>
{};

TEST_P(Win32MainPlaces, placeEachControlInTwipsAtTheWindowsDpi)
{
    const UINT dpi = windowDpi(window().handle());
    const PlaceCase& expected = GetParam();
    const RECT place = placeInClient(control(expected.name));
    EXPECT_EQ(place.left, twipsToPixels(expected.left, dpi));
    EXPECT_EQ(place.top, twipsToPixels(expected.top, dpi));
    if (expected.sizedToItsText)
        return;
    EXPECT_EQ(place.right - place.left, twipsToPixels(expected.width, dpi));
    EXPECT_EQ(place.bottom - place.top, twipsToPixels(expected.height, dpi));
}

// A frame's controls are its siblings, placed by the frame's corner plus their own.
const PlaceCase placeCases[] = {
    {"Frame1", 120, 120, 5295, 2175},   {"Drive1", 240, 360, 5055, 315},
    {"Dir1", 240, 720, 5055, 1440},     {"Label1", 120, 4680, 1200, 195, true},
    {"Frame2", 120, 2400, 5295, 2175},  {"Drive2", 240, 2640, 5055, 315},
    {"Dir2", 240, 3000, 5055, 1440},    {"Text1", 120, 4920, 1935, 285},
    {"Command2", 2160, 4800, 975, 375}, {"Command3", 3240, 4800, 975, 375},
    {"Command1", 4320, 4800, 975, 375},
};

INSTANTIATE_TEST_SUITE_P(Win32, Win32MainPlaces, testing::ValuesIn(placeCases), nameOfRow);

TEST_F(Win32Main, hasTheClientAreaOfItsLayout)
{
    const UINT dpi = windowDpi(window().handle());
    RECT client;
    GetClientRect(window().handle(), &client);
    EXPECT_EQ(client.right, twipsToPixels(mainLayout().clientWidth, dpi));
    EXPECT_EQ(client.bottom, twipsToPixels(mainLayout().clientHeight, dpi));
}

// Moved to a monitor of another DPI, the window places its controls afresh in that DPI's pixels.
// (Its frame is not checked: told of a DPI the system does not have, the frame keeps the
// system's own title bar.)
TEST_F(Win32Main, placesItsControlsAfreshAtAnotherDpi)
{
    constexpr UINT dpi = 144;
    RECT suggested;
    GetWindowRect(window().handle(), &suggested);
    SendMessageW(window().handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    for (const PlaceCase& expected : placeCases) {
        const RECT place = placeInClient(control(expected.name));
        EXPECT_EQ(place.left, twipsToPixels(expected.left, dpi)) << expected.name;
        EXPECT_EQ(place.top, twipsToPixels(expected.top, dpi)) << expected.name;
        if (expected.sizedToItsText)
            continue;
        EXPECT_EQ(place.right - place.left, twipsToPixels(expected.width, dpi)) << expected.name;
        EXPECT_EQ(place.bottom - place.top, twipsToPixels(expected.height, dpi)) << expected.name;
    }
}

// The child windows made on this thread, where each was made, and the fonts each was given, as
// the system reports them to hooks.
class ControlCreations
{
public:
    struct Made
    {
        HWND handle;
        RECT place; // in the parent's client area
        std::vector<HFONT> fonts;
    };

    ControlCreations()
    {
        recording = this;
        m_creation = SetWindowsHookExW(WH_CBT, created, nullptr, GetCurrentThreadId());
        m_messages = SetWindowsHookExW(WH_CALLWNDPROC, sent, nullptr, GetCurrentThreadId());
    }
    ~ControlCreations()
    {
        UnhookWindowsHookEx(m_messages);
        UnhookWindowsHookEx(m_creation);
        recording = nullptr;
    }
    ControlCreations(const ControlCreations&) = delete;
    ControlCreations& operator=(const ControlCreations&) = delete;

    // Those made as children of the window.
    std::vector<Made> childrenOf(HWND parent) const
    {
        std::vector<Made> found;
        for (const Made& made : m_made) {
            if (IsWindow(made.handle) && GetParent(made.handle) == parent)
                found.push_back(made);
        }
        return found;
    }

private:
    static LRESULT CALLBACK created(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW& creation = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if (creation.style & WS_CHILD)
                recording->m_made.push_back(
                    {reinterpret_cast<HWND>(wParam),
                     {creation.x, creation.y, creation.x + creation.cx, creation.y + creation.cy},
                     {}});
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static LRESULT CALLBACK sent(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message.message == WM_SETFONT) {
            for (Made& made : recording->m_made) {
                if (made.handle == message.hwnd)
                    made.fonts.push_back(reinterpret_cast<HFONT>(message.wParam));
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline ControlCreations* recording = nullptr;
    HHOOK m_creation = nullptr;
    HHOOK m_messages = nullptr;
    std::vector<Made> m_made;
};

// Recording from before the fixture loads Main.
class Win32MainCreation : public Win32Main
{
public:
    static void SetUpTestSuite() { creations = new ControlCreations; }
    static void TearDownTestSuite()
    {
        delete creations;
        creations = nullptr;
    }

protected:
    static inline ControlCreations* creations = nullptr;
};

// Each control is made where it stays, with the window's font, and given no other: nothing is
// moved or drawn again once the window shows. A drop-down list's window reaches further down than
// its field, over its open list.
TEST_F(Win32MainCreation, makesEachControlAtItsPlaceWithItsFont)
{
    const std::vector<ControlCreations::Made> made = creations->childrenOf(window().handle());
    ASSERT_EQ(made.size(), std::size(placeCases));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control("Text1"), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    wchar_t name[32];
    for (const ControlCreations::Made& control : made) {
        GetClassNameW(control.handle, name, 32);
        const std::string label = displayText(name);
        const RECT place = placeInClient(control.handle);
        EXPECT_EQ(control.place.left, place.left) << label;
        EXPECT_EQ(control.place.top, place.top) << label;
        EXPECT_EQ(control.place.right, place.right) << label;
        if (lstrcmpiW(name, WC_COMBOBOXW) == 0)
            EXPECT_GT(control.place.bottom, place.bottom) << label;
        else
            EXPECT_EQ(control.place.bottom, place.bottom) << label;
        EXPECT_EQ(control.fonts, std::vector<HFONT>{font}) << label;
    }
}

TEST_F(Win32Main, startsWithTheFocusOnDrive1AndTabsInTheLayoutsOrder)
{
    EXPECT_EQ(GetFocus(), control("Drive1"));
    const std::vector<std::string> order = {"Dir1", "Command1", "Command2", "Drive2",
                                            "Dir2", "Command3", "Text1",    "Drive1"};
    for (const std::string& next : order) {
        press(VK_TAB);
        EXPECT_EQ(GetFocus(), control(next)) << "expected " << next;
    }
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), control("Dir1")) << "File1, the frames and the label take no focus";
}

TEST_F(Win32Main, enterInTheNameBoxGeneratesThePlaylist)
{
    SetFocus(control("Text1"));
    press(VK_RETURN);
    EXPECT_EQ(readFile(joinPath(music, L"Playme.m3u")), "01 One.mp3\r\n");
    EXPECT_EQ(messageBox.shown, std::vector<std::string>{"Completed: Playlist generated."});
}

TEST_F(Win32Main, escapeClosesTheWindow)
{
    SetFocus(control("Dir2"));
    press(VK_ESCAPE);
    EXPECT_FALSE(window().isLoaded());
}

// Enter on a highlighted folder opens it; the target follows, as both stand on one drive.
TEST_F(Win32Main, openingAFolderInDir1RunsTheCascade)
{
    const HWND dir1 = control("Dir1");
    SetFocus(dir1);
    const int live = accessibleRowOf(dir1, L"Live");
    ASSERT_GE(live, 0);
    SendMessageW(dir1, LB_SETCURSEL, static_cast<WPARAM>(live), 0);
    press(VK_RETURN);
    const NativeString opened = joinPath(music, L"Live");
    EXPECT_EQ(main->window().dirListBox("Dir1").Path(), opened);
    EXPECT_EQ(main->window().dirListBox("Dir2").Path(), opened);
    EXPECT_EQ(main->window().fileListBox("File1").names(),
              std::vector<NativeString>{L"02 Two.mp3"});
    EXPECT_TRUE(messageBox.shown.empty());
}

// The text of each row of a drop-down list.
std::vector<std::wstring> rowTexts(HWND list)
{
    std::vector<std::wstring> texts;
    const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, row, 0)),
                          L'\0');
        SendMessageW(list, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        texts.push_back(text);
    }
    return texts;
}

// A drive asked again as its list is read afresh answers with its label later: both drive lists
// show it in the same step, as one drive still, and no change procedure runs, so nothing is told
// and Generate writes bare names.
TEST_F(Win32Main, aLabelComingLaterShowsInBothDriveLists)
{
    const auto gate = std::make_shared<Gate>();
    volumes.answerWith([gate](const Volume& listed) {
        gate->pass();
        Volume answer = listed;
        answer.text += L" [MUSIC]";
        return answer;
    });
    const HWND drive1 = control("Drive1");
    const HWND drive2 = control("Drive2");
    main->window().driveListBox("Drive1").refresh();
    EXPECT_EQ(rowTexts(drive1), std::vector<std::wstring>{L"c:"});

    gate->open();
    const std::vector<std::wstring> labelled{L"c: [MUSIC]"};
    for (int wait = 0; wait < 300 && rowTexts(drive2) != labelled; ++wait) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
        deliverWaitingMessages();
    }
    for (const HWND list : {drive1, drive2}) {
        EXPECT_EQ(rowTexts(list), labelled);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
    }
    EXPECT_EQ(main->window().driveListBox("Drive1").Drive(), L"c: [MUSIC]");
    EXPECT_EQ(main->window().driveListBox("Drive2").Drive(), L"c: [MUSIC]");
    EXPECT_TRUE(messageBox.shown.empty());

    SetFocus(control("Text1"));
    press(VK_RETURN);
    EXPECT_EQ(readFile(joinPath(music, L"Playme.m3u")), "01 One.mp3\r\n");
}

struct DrivePickCase
{
    const char* name;
    bool goneBeforeThePick;
};

class Win32MainDrivePick : public Win32Main, public testing::WithParamInterface<DrivePickCase>
{};

// Moved by code onto a drive mounted since, the list shows the drives afresh with that one
// current; an arrow key then picks the drive above, and the folder chooser below follows. A pick
// that fails is told, and the list snaps back.
TEST_P(Win32MainDrivePick, arrowKeyPicksTheDriveAbove)
{
    const NativeString other = folder.makeFolder(L"Other");
    volumes.add(other, L"o:");
    const HWND drive1 = control("Drive1");
    main->window().driveListBox("Drive1").setDrive(L"o:");
    EXPECT_EQ(rowTexts(drive1), (std::vector<std::wstring>{L"c:", L"o:"}));
    EXPECT_EQ(SendMessageW(drive1, CB_GETCURSEL, 0, 0), 1);
    const bool gone = GetParam().goneBeforeThePick;
    if (gone)
        volumes.remove(L"c:");

    SetFocus(drive1);
    press(VK_UP);

    EXPECT_EQ(main->window().driveListBox("Drive1").Drive(), gone ? L"o:" : L"c:");
    EXPECT_EQ(main->window().dirListBox("Dir1").Path(), gone ? other : music);
    EXPECT_EQ(SendMessageW(drive1, CB_GETCURSEL, 0, 0), gone ? 1 : 0);
    EXPECT_EQ(messageBox.shown, gone ? std::vector<std::string>{"Sorvane: c: is not a drive of "
                                                                "this system."}
                                     : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Win32, Win32MainDrivePick,
                         testing::Values(DrivePickCase{"thereStill", false},
                                         DrivePickCase{"goneSince", true}),
                         nameOfRow);

// What the About window was like when it had opened, looked at from inside its modal loop.
struct SeenInAbout
{
    HWND main = nullptr;
    bool opened = false;
    bool mainTookInput = true;
};
SeenInAbout seenInAbout;

void CALLBACK lookAtAboutAndPressEnter(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND about = FindWindowW(formWindowClass, L"About Sorvane 1.0");
    if (!about)
        return;
    KillTimer(nullptr, timer);
    seenInAbout.opened = true;
    seenInAbout.mainTookInput = IsWindowEnabled(seenInAbout.main);
    press(VK_RETURN);
}

// About is modal: while it is open Main takes no input; Enter presses its OK.
TEST_F(Win32Main, aboutIsModalAndEnterClosesIt)
{
    seenInAbout = {window().handle(), false, true};
    SetTimer(nullptr, 0, 0, lookAtAboutAndPressEnter);
    SetFocus(control("Command3"));
    press(VK_RETURN);
    EXPECT_TRUE(seenInAbout.opened);
    EXPECT_FALSE(seenInAbout.mainTookInput);
    EXPECT_TRUE(IsWindowEnabled(window().handle()));
    EXPECT_EQ(FindWindowW(formWindowClass, L"About Sorvane 1.0"), nullptr);
}

} // namespace
} // namespace sorvane::test
