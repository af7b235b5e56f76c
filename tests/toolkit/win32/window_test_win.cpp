// The windows as the system holds them: their styles read back from the real windows, where they
// stand, their message boxes and their access keys.
#include "runtime/text_box.h"
#include "runtime/window.h"
#include "tests/support/table_row.h"
#include "tests/toolkit/win32/win32_main_under_test.h"
#include "ui/about_layout.h"

#include <cwctype>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

constexpr LONG frameButtons = WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU;

// Main cannot be resized nor maximized; it can be minimized and closed.
TEST_F(Win32Main, hasAFixedBorderAndNoMaximizeButton)
{
    const LONG style = GetWindowLongW(window().handle(), GWL_STYLE);
    EXPECT_EQ(style & frameButtons, WS_MINIMIZEBOX | WS_SYSMENU);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
}

// About has the sizable border with both buttons.
TEST_F(Win32Main, aboutHasASizableBorderWithMinimizeAndMaximize)
{
    const std::unique_ptr<Window> about = toolkit.loadWindow(aboutLayout());
    const LONG style = GetWindowLongW(static_cast<Win32Window&>(*about).handle(), GWL_STYLE);
    EXPECT_EQ(style & frameButtons, frameButtons);
}

TEST_F(Win32Main, nameBoxCentresItsText)
{
    EXPECT_EQ(GetWindowLongW(control("Text1"), GWL_STYLE) & (ES_CENTER | ES_RIGHT), ES_CENTER);
}

// Where About stood over Main when it had opened, looked at from inside its modal loop.
struct AboutOverMain
{
    HWND main = nullptr;
    RECT about{};
    RECT mainPlace{};
    bool opened = false;
};
AboutOverMain aboutOverMain;

void CALLBACK lookWhereAboutStands(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND about = FindWindowW(formWindowClass, L"About Sorvane 1.0");
    if (!about)
        return;
    KillTimer(nullptr, timer);
    aboutOverMain.opened = true;
    GetWindowRect(about, &aboutOverMain.about);
    GetWindowRect(aboutOverMain.main, &aboutOverMain.mainPlace);
    PostMessageW(about, WM_CLOSE, 0, 0);
}

// Main moved to the screen's corner, About opens centred over Main, not over the screen.
TEST_F(Win32Main, aboutOpensCentredOverMain)
{
    SetWindowPos(window().handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    aboutOverMain = {window().handle()};
    SetTimer(nullptr, 0, 0, lookWhereAboutStands);
    SetFocus(control("Command3"));
    press(VK_RETURN);

    ASSERT_TRUE(aboutOverMain.opened);
    const RECT& about = aboutOverMain.about;
    const RECT& under = aboutOverMain.mainPlace;
    EXPECT_NEAR(about.left + about.right, under.left + under.right, 1);
    EXPECT_NEAR(about.top + about.bottom, under.top + under.bottom, 1);
}

// What the system's box said and showed, looked at while it was open.
struct SeenInTheBox
{
    bool opened = false;
    std::wstring text;
    std::vector<std::wstring> buttons;
    bool showsAnIcon = false;
};
SeenInTheBox seenInTheBox;

BOOL CALLBACK lookAtBoxControl(HWND child, LPARAM)
{
    if (!IsWindowVisible(child))
        return TRUE;
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (lstrcmpiW(className, L"Button") == 0)
        seenInTheBox.buttons.push_back(windowText(child));
    else if (lstrcmpiW(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON)
        seenInTheBox.showsAnIcon =
            seenInTheBox.showsAnIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
    else if (lstrcmpiW(className, L"Static") == 0)
        seenInTheBox.text += windowText(child);
    return TRUE;
}

void CALLBACK lookAtTheBoxAndPressOk(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND box = FindWindowW(L"#32770", L"Completed");
    if (!box)
        return;
    KillTimer(nullptr, timer);
    seenInTheBox.opened = true;
    EnumChildWindows(box, lookAtBoxControl, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

class Win32MainWithSystemBoxes : public Win32Main
{
protected:
    Win32MainWithSystemBoxes() : Win32Main(true) {}
};

// The confirmation is the system's plain box: the text, a single OK and no icon.
TEST_F(Win32MainWithSystemBoxes, confirmsWithAPlainBox)
{
    seenInTheBox = {};
    SetTimer(nullptr, 0, 0, lookAtTheBoxAndPressOk);
    SetFocus(control("Text1"));
    press(VK_RETURN);

    ASSERT_TRUE(seenInTheBox.opened);
    EXPECT_EQ(seenInTheBox.text, L"Playlist generated.");
    EXPECT_EQ(seenInTheBox.buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_FALSE(seenInTheBox.showsAnIcon);
}

// Alt and a letter, as the keyboard delivers them: the keys pressed while Alt is held come as
// system keys; the loop's translation makes the letter's system character of them.
void pressWithAlt(wchar_t letter)
{
    const HWND focus = GetFocus();
    constexpr LPARAM altHeld = LPARAM(1) << 29;
    constexpr LPARAM released = LPARAM(3) << 30;
    const auto key = static_cast<WPARAM>(towupper(letter));
    PostMessageW(focus, WM_SYSKEYDOWN, VK_MENU, 1 | altHeld);
    PostMessageW(focus, WM_SYSKEYDOWN, key, 1 | altHeld);
    PostMessageW(focus, WM_SYSKEYUP, key, 1 | altHeld | released);
    PostMessageW(focus, WM_KEYUP, VK_MENU, 1 | released);
    deliverWaitingMessages();
}

struct AccessKeyCase
{
    const char* name;
    wchar_t letter;
    const char* focusedFirst; // had the focus last within its frame
    const char* focusedAtKey;
    const char* focusAfter; // empty: the key pressed a button
};

class Win32MainAccessKeys : public Win32Main, public testing::WithParamInterface<AccessKeyCase>
{};

// A label's or frame's key moves the focus to its control, a button's presses it; from the name
// box, the letter is not typed.
TEST_P(Win32MainAccessKeys, altAndTheLetterReachTheControl)
{
    const AccessKeyCase& c = GetParam();
    SetFocus(control(c.focusedFirst));
    SetFocus(control(c.focusedAtKey));

    pressWithAlt(c.letter);

    const std::string focused = c.focusAfter;
    if (window().isLoaded()) {
        EXPECT_EQ(main->window().textBox("Text1").Text(), L"Playme.m3u");
    }
    if (!focused.empty()) {
        EXPECT_EQ(GetFocus(), control(focused)) << "expected " << focused;
    }
    EXPECT_EQ(messageBox.shown, c.letter == L'g'
                                    ? std::vector<std::string>{"Completed: Playlist generated."}
                                    : std::vector<std::string>{});
    EXPECT_EQ(window().isLoaded(), c.letter != L'c');
}

INSTANTIATE_TEST_SUITE_P(
    Win32, Win32MainAccessKeys,
    testing::Values(AccessKeyCase{"generate", L'g', "Dir1", "Text1", ""},
                    AccessKeyCase{"close", L'c', "Dir1", "Text1", ""},
                    AccessKeyCase{"playlistFilename", L'p', "Dir2", "Command3", "Text1"},
                    AccessKeyCase{"mp3Directory", L'm', "Dir1", "Text1", "Drive1"},
                    AccessKeyCase{"targetPlaylistDirectory", L't', "Dir2", "Text1", "Drive2"}),
    nameOfRow);

// What the About button's key opened, seen from inside the modal loop.
bool aboutOpenedByItsKey = false;

void CALLBACK closeAbout(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND about = FindWindowW(formWindowClass, L"About Sorvane 1.0");
    if (!about)
        return;
    KillTimer(nullptr, timer);
    aboutOpenedByItsKey = true;
    PostMessageW(about, WM_CLOSE, 0, 0);
}

TEST_F(Win32Main, altAndAOpensAbout)
{
    aboutOpenedByItsKey = false;
    SetTimer(nullptr, 0, 0, closeAbout);
    SetFocus(control("Text1"));

    pressWithAlt(L'a');

    EXPECT_TRUE(aboutOpenedByItsKey);
    EXPECT_TRUE(messageBox.shown.empty());
    EXPECT_TRUE(window().isLoaded());
}

// The captions show their keys underlined, as the system writes it.
TEST_F(Win32Main, captionsMarkTheirAccessKeys)
{
    const std::vector<std::pair<std::string, std::wstring>> captions = {
        {"Frame1", L"&MP3 Directory"},
        {"Frame2", L"&Target Playlist Directory"},
        {"Label1", L"&Playlist Filename:"},
        {"Command2", L"&Generate"},
        {"Command3", L"&About"},
        {"Command1", L"&Close"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(windowText(control(name)), caption) << name;
}

} // namespace
} // namespace sorvane::test
