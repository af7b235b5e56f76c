#include "runtime/dir_list_box.h"
#include "runtime/file_list_box.h"
#include "tests/support/accessible_rows_win.h"
#include "tests/support/table_row.h"
#include "tests/toolkit/win32/win32_main_under_test.h"
#include "toolkit/win32/win32_progress_window.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

using namespace std::chrono_literals;

// Steps the test takes inside the loop that waits for a task, one at each tick of a timer of the
// thread. A tick comes only once every message posted before it has been handled and every window
// painted; a step that returns false is taken again at the next tick.
class Steps
{
public:
    explicit Steps(std::vector<std::function<bool()>> steps) : m_steps(std::move(steps))
    {
        current = this;
        m_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, tick);
    }
    ~Steps()
    {
        KillTimer(nullptr, m_timer);
        current = nullptr;
    }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    bool done() const { return m_next == m_steps.size(); }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (current && !current->done() && current->m_steps[current->m_next]())
            ++current->m_next;
    }

    static inline Steps* current = nullptr;
    std::vector<std::function<bool()>> m_steps;
    std::size_t m_next = 0;
    UINT_PTR m_timer = 0;
};

// The progress window, once it shows.
HWND progressWindow()
{
    const HWND window = FindWindowW(progressWindowClass, nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

// A step that waits for the progress window to show, then does this to it.
std::function<bool()> onProgressWindow(void (*action)(HWND progress))
{
    return [action] {
        const HWND progress = progressWindow();
        if (!progress)
            return false;
        action(progress);
        return true;
    };
}

HWND cancelButton(HWND progress)
{
    return FindWindowExW(progress, nullptr, WC_BUTTONW, L"Cancel");
}

// The progress window's texts, top to bottom: what is being done, then how far it has got.
std::vector<std::wstring> staticTexts(HWND progress)
{
    std::vector<std::wstring> texts;
    for (HWND child = FindWindowExW(progress, nullptr, WC_STATICW, nullptr); child;
         child = FindWindowExW(progress, child, WC_STATICW, nullptr))
        texts.push_back(windowText(child));
    return texts;
}

// Keys pressed and let go on the keyboard, through the window system's input, to the window that
// has the focus: virtual keys, a letter with Shift, and characters of text.
struct Keystroke
{
    WORD key = 0;          // a virtual key, or 0 for the character
    wchar_t character = 0; // typed as itself
    bool shifted = false;
};

void typeOnKeyboard(const std::vector<Keystroke>& strokes)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD key, wchar_t character, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = character;
        input.ki.dwFlags = flags | (character ? KEYEVENTF_UNICODE : 0);
        inputs.push_back(input);
    };
    for (const Keystroke& stroke : strokes) {
        if (stroke.shifted)
            add(VK_SHIFT, 0, 0);
        add(stroke.key, stroke.character, 0);
        add(stroke.key, stroke.character, KEYEVENTF_KEYUP);
        if (stroke.shifted)
            add(VK_SHIFT, 0, KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::vector<Keystroke> text(const std::wstring& characters)
{
    std::vector<Keystroke> strokes;
    for (const wchar_t character : characters)
        strokes.push_back({0, character});
    return strokes;
}

// The mouse moved to the middle of a window, and its left button pressed and let go there if
// asked, through the window system's input.
void moveMouseOver(HWND window, bool click = false)
{
    RECT place;
    GetWindowRect(window, &place);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = (place.left + place.right) / 2 * 65536 / GetSystemMetrics(SM_CXSCREEN);
        input.mi.dy = (place.top + place.bottom) / 2 * 65536 / GetSystemMetrics(SM_CYSCREEN);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(click ? 3 : 1, inputs, sizeof(INPUT));
}

void postKey(HWND window, UINT key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 1u | (3u << 30));
}

class Win32Tasks : public Win32Main
{
protected:
    Win32Tasks() { toolkit.taskWaiter().setProgressDelay(0ms); }
    ~Win32Tasks() override { gate->open(); }

    TaskDescription reading() const { return folderReading(music); }

    // The name box focused with all its text selected, so that what is typed replaces it, and the
    // next read held with no progress window due: Text1.
    HWND nameSelectedAndReadsHeld()
    {
        const HWND text1 = control("Text1");
        SetFocus(text1);
        SendMessageW(text1, EM_SETSEL, 0, -1);
        toolkit.taskWaiter().setProgressDelay(1h);
        toolkit.held.hold();
        return text1;
    }

    // Shared with the task, which may outlive the test's wait for it.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

struct ProgressCase
{
    const char* name;
    std::size_t total;
    int steps;
    const wchar_t* count;
    int barPosition; // of 1000; -1 for no bar
};

class Win32TaskProgress : public Win32Tasks, public testing::WithParamInterface<ProgressCase>
{};

TEST_P(Win32TaskProgress, showsTheProgressWindowOverMainWhileTheTaskRuns)
{
    const ProgressCase& row = GetParam();
    struct
    {
        std::wstring title;
        std::vector<std::wstring> texts;
        HWND owner = nullptr;
        HWND focus = nullptr;
        HWND cancel = nullptr;
        bool barShown = false;
        LRESULT barPosition = -1;
        bool mainEnabled = false;
    } seen;
    const Steps steps({[&] {
        const HWND progress = progressWindow();
        // The count is refreshed a little after the task's steps.
        if (!progress || staticTexts(progress).back() != row.count)
            return false;
        seen.title = windowText(progress);
        seen.texts = staticTexts(progress);
        seen.owner = GetWindow(progress, GW_OWNER);
        seen.focus = GetFocus();
        seen.cancel = cancelButton(progress);
        const HWND bar = FindWindowExW(progress, nullptr, PROGRESS_CLASSW, nullptr);
        seen.barShown = IsWindowVisible(bar);
        seen.barPosition = SendMessageW(bar, PBM_GETPOS, 0, 0);
        seen.mainEnabled = IsWindowEnabled(window().handle());
        gate->open();
        return true;
    }});
    const int result = toolkit.tasks().run(reading(), [gate = gate, row](TaskProgress& progress) {
        progress.setTotal(row.total);
        for (int step = 0; step < row.steps; ++step)
            progress.step();
        gate->pass();
        return 7;
    });

    EXPECT_EQ(result, 7);
    EXPECT_EQ(seen.title, L"Reading folder");
    EXPECT_EQ(seen.texts, (std::vector<std::wstring>{L"Reading " + music + L" \u2026", row.count}));
    EXPECT_EQ(seen.owner, window().handle());
    EXPECT_NE(seen.cancel, nullptr);
    EXPECT_EQ(seen.focus, seen.cancel);
    EXPECT_EQ(seen.barShown, row.barPosition >= 0);
    if (row.barPosition >= 0) {
        EXPECT_EQ(seen.barPosition, row.barPosition);
    }
    EXPECT_TRUE(seen.mainEnabled) << "Main is not greyed out";
    EXPECT_EQ(progressWindow(), nullptr) << "gone with the task";
}

const ProgressCase progressCases[] = {
    {"CountWhileTheTotalIsUnknown", 0, 3, L"3 files read so far", -1},
    {"BarOnceTheTotalIsKnown", 4, 2, L"2 of 4 files", 500},
};

INSTANTIATE_TEST_SUITE_P(Win32, Win32TaskProgress, testing::ValuesIn(progressCases), nameOfRow);

// As while the program starts, before Main shows.
TEST_F(Win32Tasks, progressWindowWithNoWindowToBelongToHasItsOwnTaskbarButton)
{
    ShowWindow(window().handle(), SW_HIDE);
    toolkit.held.hold();
    HWND owner = window().handle();
    LONG_PTR extendedStyle = 0;
    const Steps steps({onProgressWindow([](HWND) {}), [&] {
                           const HWND progress = progressWindow();
                           owner = GetWindow(progress, GW_OWNER);
                           extendedStyle = GetWindowLongPtrW(progress, GWL_EXSTYLE);
                           toolkit.held.letGo();
                           return true;
                       }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(extendedStyle & WS_EX_APPWINDOW);
}

TEST_F(Win32Tasks, showsNoProgressWindowBeforeTheDelay)
{
    toolkit.taskWaiter().setProgressDelay(1h);
    toolkit.held.hold();
    bool shown = true;
    const Steps steps({[&] {
        shown = progressWindow() != nullptr;
        toolkit.held.letGo();
        return true;
    }});
    EXPECT_EQ(toolkit.tasks().run(reading(), [](TaskProgress&) { return 7; }), 7);
    EXPECT_FALSE(shown);
    EXPECT_EQ(progressWindow(), nullptr);
}

TEST_F(Win32Tasks, repaintsTheWindowsWhileTheTaskRuns)
{
    toolkit.held.hold();
    bool painted = false;
    const Steps steps({[&] {
                           InvalidateRect(window().handle(), nullptr, TRUE);
                           return true;
                       },
                       [&] {
                           RECT unpainted;
                           painted = !GetUpdateRect(window().handle(), &unpainted, FALSE);
                           toolkit.held.letGo();
                           return true;
                       }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});
    EXPECT_TRUE(painted);
}

struct CancelCase
{
    const char* name;
    void (*press)(HWND progress);
};

class Win32TaskCancel : public Win32Tasks, public testing::WithParamInterface<CancelCase>
{};

// The task's work stays held, so what it would have done is never done.
TEST_P(Win32TaskCancel, cancelsTheTask)
{
    toolkit.held.hold();
    const Steps steps({onProgressWindow(GetParam().press)});
    auto done = std::make_shared<bool>(false);
    EXPECT_THROW(toolkit.tasks().run(reading(), [done](TaskProgress&) { *done = true; }),
                 TaskCancelled);
    EXPECT_FALSE(*done);
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_TRUE(window().isLoaded());
}

const CancelCase cancelCases[] = {
    {"CancelButton", [](HWND progress) { postClick(cancelButton(progress)); }},
    {"Escape", [](HWND progress) { postKey(cancelButton(progress), VK_ESCAPE); }},
    {"CloseMessage", [](HWND progress) { PostMessageW(progress, WM_CLOSE, 0, 0); }},
    {"CloseBox", [](HWND progress) { PostMessageW(progress, WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

INSTANTIATE_TEST_SUITE_P(Win32, Win32TaskCancel, testing::ValuesIn(cancelCases), nameOfRow);

// Past its point of no return a task runs to its end, and its window stays until then.
TEST_F(Win32Tasks, refusedCancelKeepsWaiting)
{
    bool stillShown = false;
    const Steps steps({[&] {
                           const HWND progress = progressWindow();
                           // Cancel is greyed out at the next refresh.
                           if (!progress || IsWindowEnabled(cancelButton(progress)))
                               return false;
                           PostMessageW(progress, WM_CLOSE, 0, 0);
                           postKey(progress, VK_ESCAPE);
                           return true;
                       },
                       [&] {
                           stillShown = progressWindow() != nullptr;
                           gate->open();
                           return true;
                       }});
    const int result = toolkit.tasks().run(reading(), [gate = gate](TaskProgress& progress) {
        progress.passPointOfNoReturn();
        gate->pass();
        return 3;
    });
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(stillShown);
}

struct InputCase
{
    const char* name;
    void (*give)(const Win32Window& main);
};

class Win32TaskInput : public Win32Tasks, public testing::WithParamInterface<InputCase>
{};

// Each of these closes Main, but not while a task runs, nor later: it is dropped, not kept.
TEST_P(Win32TaskInput, inputToMainWhileATaskRunsIsDropped)
{
    toolkit.held.hold();
    const Steps steps({[&] {
                           if (!progressWindow())
                               return false;
                           GetParam().give(window());
                           return true;
                       },
                       [&] {
                           toolkit.held.letGo();
                           return true;
                       }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});
    deliverWaitingMessages();
    EXPECT_TRUE(window().isLoaded());

    GetParam().give(window());
    deliverWaitingMessages();
    EXPECT_FALSE(window().isLoaded()) << "the same input once the task has ended";
}

const InputCase inputCases[] = {
    {"ClickOnClose", [](const Win32Window& main) { postClick(main.controlHandle("Command1")); }},
    {"EscapeInDir2",
     [](const Win32Window& main) { postKey(main.controlHandle("Dir2"), VK_ESCAPE); }},
    {"CloseMessage", [](const Win32Window& main) { PostMessageW(main.handle(), WM_CLOSE, 0, 0); }},
    {"CloseBox",
     [](const Win32Window& main) { PostMessageW(main.handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

INSTANTIATE_TEST_SUITE_P(Win32, Win32TaskInput, testing::ValuesIn(inputCases), nameOfRow);

// The stuck task is left behind; only the program's end may wait for it.
TEST_F(Win32Tasks, mainClosesAtOnceAfterACancelledTaskThatIsStillStuck)
{
    toolkit.held.hold();
    const Steps steps(
        {onProgressWindow([](HWND progress) { PostMessageW(progress, WM_CLOSE, 0, 0); })});
    EXPECT_THROW(toolkit.tasks().run(reading(), [](TaskProgress&) {}), TaskCancelled);

    PostMessageW(window().handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(toolkit.run(), 0);
    EXPECT_FALSE(window().isLoaded());
}

// Opening a folder in Dir1 is cancelled while the folder is read: both choosers and the file list
// stay on the folder they showed, and no error is shown.
TEST_F(Win32Tasks, cancelledFolderReadLeavesTheChoosersAndTheFileListAsTheyWere)
{
    const HWND dir1 = control("Dir1");
    const auto rows = [dir1] { return accessibleRowNames(dir1); };
    const std::vector<std::wstring> before = rows();
    const Steps steps({onProgressWindow([](HWND progress) { postClick(cancelButton(progress)); })});
    SetFocus(dir1);
    const int live = accessibleRowOf(dir1, L"Live");
    ASSERT_GE(live, 0);
    SendMessageW(dir1, LB_SETCURSEL, static_cast<WPARAM>(live), 0);
    toolkit.held.hold();
    press(VK_RETURN);

    EXPECT_TRUE(steps.done()) << "the folder read was cancelled";
    EXPECT_EQ(main->window().dirListBox("Dir1").Path(), music);
    EXPECT_EQ(main->window().dirListBox("Dir2").Path(), music);
    EXPECT_EQ(main->window().fileListBox("File1").names(),
              std::vector<NativeString>{L"01 One.mp3"});
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(messageBox.shown.empty());
}

// A screen reader's default action on a row while a task runs is the user's input as a double
// click is: it opens nothing then, not even the highlight moves, and it starts no second task
// beside the first.
TEST_F(Win32Tasks, aScreenReadersDefaultActionDuringATaskOpensNothing)
{
    const HWND dir1 = control("Dir1");
    const int live = accessibleRowOf(dir1, L"Live");
    ASSERT_GE(live, 0);
    const LRESULT highlighted = SendMessageW(dir1, LB_GETCURSEL, 0, 0);
    toolkit.held.hold();
    const Steps steps({onProgressWindow([](HWND) {}),
                       [&] {
                           EXPECT_TRUE(doAccessibleDefaultAction(dir1, live));
                           return true;
                       },
                       [&] {
                           toolkit.held.letGo();
                           return true;
                       }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});
    deliverWaitingMessages();

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(main->window().dirListBox("Dir1").Path(), music);
    EXPECT_EQ(SendMessageW(dir1, LB_GETCURSEL, 0, 0), highlighted);
    EXPECT_EQ(messageBox.shown, std::vector<std::string>{});
}

// Started with its reads held: Tabs to the name, a name and Enter typed on the keyboard wait in
// the queue until the reads have ended, then write that playlist.
TEST_F(Win32Tasks, keysTypedDuringTheStartUpReadAreHandledAfterIt)
{
    toolkit.taskWaiter().setProgressDelay(1h);
    main.reset();
    main = std::make_unique<Main>(toolkit);
    toolkit.held.hold();
    std::wstring nameWhileHeld;
    const Steps steps({[&] {
        std::vector<Keystroke> strokes(7, Keystroke{VK_TAB});
        const std::vector<Keystroke> name = text(L"mine.m3u");
        strokes.insert(strokes.end(), name.begin(), name.end());
        strokes.push_back({VK_RETURN});
        typeOnKeyboard(strokes);
        nameWhileHeld = windowText(control("Text1"));
        toolkit.held.letGo();
        return true;
    }});
    main->show();
    deliverWaitingMessages();

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(nameWhileHeld, L"Playme.m3u");
    EXPECT_EQ(windowText(control("Text1")), L"mine.m3u");
    EXPECT_EQ(readFile(folder.path() / L"Music" / L"mine.m3u"), "01 One.mp3\r\n");
    EXPECT_EQ(messageBox.shown, std::vector<std::string>{"Completed: Playlist generated."});
}

struct KeptKeysCase
{
    const char* name;
    bool cancelled;
    const wchar_t* text; // Text1's, all of it selected before
};

class Win32KeptKeys : public Win32Tasks, public testing::WithParamInterface<KeptKeysCase>
{};

// F5 in the name box reads the folders afresh. The keys typed before the progress window shows
// reach the name once the reads have ended, with the characters Shift made of them, unless they
// were cancelled; keys sent to Main while the progress window shows never do.
TEST_P(Win32KeptKeys, keysTypedBeforeTheProgressWindowAreKeptUnlessCancelled)
{
    const KeptKeysCase& row = GetParam();
    const HWND text1 = nameSelectedAndReadsHeld();
    const Steps steps({[&] {
                           typeOnKeyboard({{'A', 0, true}, {'B'}});
                           toolkit.taskWaiter().setProgressDelay(0ms);
                           return true;
                       },
                       [&] {
                           if (!progressWindow())
                               return false;
                           PostMessageW(text1, WM_CHAR, L'c', 1);
                           postKey(text1, VK_ESCAPE);
                           return true;
                       },
                       [&] {
                           if (row.cancelled)
                               postClick(cancelButton(progressWindow()));
                           else
                               toolkit.held.letGo();
                           return true;
                       }});
    press(VK_F5);
    deliverWaitingMessages();

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(windowText(text1), row.text);
    EXPECT_TRUE(window().isLoaded());
    EXPECT_TRUE(messageBox.shown.empty());
}

const KeptKeysCase keptKeysCases[] = {
    {"ReadToItsEnd", false, L"Ab"},
    {"Cancelled", true, L"Playme.m3u"},
};

INSTANTIATE_TEST_SUITE_P(Win32, Win32KeptKeys, testing::ValuesIn(keptKeysCases), nameOfRow);

class Win32KeysBehindAReplayedKey : public Win32Tasks,
                                    public testing::WithParamInterface<KeptKeysCase>
{};

// Keys kept as a task's progress window shows are handled in turn after it. One of them, F5,
// starts a read of its own: the keys after it wait for that read's end, as keys typed during it
// would, and go with it when it is cancelled.
TEST_P(Win32KeysBehindAReplayedKey, waitForTheActionItStartedAndGoWithItsCancel)
{
    const KeptKeysCase& row = GetParam();
    const HWND text1 = nameSelectedAndReadsHeld();
    const Steps steps({[&] {
                           typeOnKeyboard({{'A', 0, true}, {VK_F5}, {'C'}});
                           toolkit.taskWaiter().setProgressDelay(0ms);
                           return true;
                       },
                       [&] {
                           if (!progressWindow())
                               return false;
                           // The keys are kept as the window shows; this read ends, and F5's is
                           // held in turn.
                           toolkit.held.letGo();
                           toolkit.held.hold();
                           return true;
                       },
                       [&] {
                           const HWND progress = progressWindow();
                           if (!progress || windowText(text1) != L"A")
                               return false;
                           if (row.cancelled)
                               postClick(cancelButton(progress));
                           else
                               toolkit.held.letGo();
                           return true;
                       }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});
    deliverWaitingMessages();

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(windowText(text1), row.text);
    EXPECT_TRUE(messageBox.shown.empty());
    // Nor do they come after a later action, such as the next event's.
    {
        const TaskRunner::Action later(toolkit.tasks());
    }
    deliverWaitingMessages();
    EXPECT_EQ(windowText(text1), row.text);
}

const KeptKeysCase keysBehindAReplayedKeyCases[] = {
    {"ReadToItsEnd", false, L"Ac"},
    {"Cancelled", true, L"A"},
};

INSTANTIATE_TEST_SUITE_P(Win32, Win32KeysBehindAReplayedKey,
                         testing::ValuesIn(keysBehindAReplayedKeyCases), nameOfRow);

// A task starts, as the next event's may, before the keys kept during the one before it have been
// handled: they wait for its end rather than reach its progress window, and replace the name
// selected before either task, both progress windows having come and gone.
TEST_F(Win32Tasks, keysLeftWhenTheNextTaskStartsWaitForItsEnd)
{
    const HWND text1 = nameSelectedAndReadsHeld();
    bool nextStarted = false;
    std::wstring nameDuringTheNext;
    const Steps steps({[&] {
                           typeOnKeyboard({{'A'}, {'B'}});
                           toolkit.taskWaiter().setProgressDelay(0ms);
                           return true;
                       },
                       [&] {
                           if (!progressWindow())
                               return false;
                           toolkit.held.letGo();
                           toolkit.held.hold();
                           return true;
                       },
                       [&] {
                           if (!nextStarted || !progressWindow())
                               return false;
                           nameDuringTheNext = windowText(text1);
                           toolkit.held.letGo();
                           return true;
                       }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});
    {
        const TaskRunner::Action action(toolkit.tasks());
        nextStarted = true;
        toolkit.tasks().run(reading(), [](TaskProgress&) {});
    }
    deliverWaitingMessages();

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(nameDuringTheNext, L"Playme.m3u");
    EXPECT_EQ(windowText(text1), L"ab");
}

// A click on Close while a task runs waits in the queue with the keys, but only keys are handled
// after the task: the click is dropped.
TEST_F(Win32Tasks, clickOnMainWhileATaskRunsIsDropped)
{
    toolkit.taskWaiter().setProgressDelay(1h);
    toolkit.held.hold();
    const Steps steps({[&] {
        moveMouseOver(control("Command1"), true);
        toolkit.held.letGo();
        return true;
    }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});
    deliverWaitingMessages();
    EXPECT_TRUE(window().isLoaded());
}

// The mouse moved over Main while a task runs: the pointer stays busy, since the move stays in
// the queue until the task has ended.
TEST_F(Win32Tasks, pointerIsBusyWhileATaskRuns)
{
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR background = LoadCursorW(nullptr, IDC_APPSTARTING);
    toolkit.taskWaiter().setProgressDelay(1h);
    toolkit.held.hold();
    HCURSOR beforeProgress = nullptr;
    HCURSOR withProgress = nullptr;
    const Steps steps({[&] {
                           moveMouseOver(control("Dir1"));
                           return true;
                       },
                       [&] {
                           beforeProgress = GetCursor();
                           toolkit.taskWaiter().setProgressDelay(0ms);
                           return true;
                       },
                       [&] {
                           if (!progressWindow())
                               return false;
                           withProgress = GetCursor();
                           toolkit.held.letGo();
                           return true;
                       }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});

    EXPECT_EQ(beforeProgress, wait);
    EXPECT_EQ(withProgress, background);
    const HCURSOR after = GetCursor();
    EXPECT_NE(after, wait);
    EXPECT_NE(after, background);
}

// A question asked between two tasks of one action, as Generate asks it, shows alone: the
// progress window and the busy pointer go first.
TEST_F(Win32Tasks, messageBoxBetweenTasksStandsAlone)
{
    bool progressWithTheBox = true;
    HCURSOR cursorWithTheBox = nullptr;
    {
        const TaskRunner::Action action(toolkit.tasks());
        toolkit.held.hold();
        {
            const Steps steps({[&] {
                if (!progressWindow())
                    return false;
                toolkit.held.letGo();
                return true;
            }});
            toolkit.tasks().run(reading(), [](TaskProgress&) {});
        }
        const Steps inTheBox({[&] {
            const HWND box = FindWindowW(L"#32770", L"Sorvane");
            if (!box)
                return false;
            progressWithTheBox = progressWindow() != nullptr;
            cursorWithTheBox = GetCursor();
            PostMessageW(box, WM_COMMAND, IDYES, 0);
            return true;
        }});
        MessageBoxW(window().handle(), L"Replace it?", L"Sorvane", MB_YESNO);
    }

    EXPECT_FALSE(progressWithTheBox);
    EXPECT_NE(cursorWithTheBox, LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_NE(cursorWithTheBox, LoadCursorW(nullptr, IDC_APPSTARTING));
}

// F5 reads File1, Dir1 and Dir2 afresh: on storage that stops answering, one progress window and
// one Cancel end the three, and every list stays as it was, although the folder has changed.
TEST_F(Win32Tasks, readingAfreshIsOneTaskWithOneCancel)
{
    const HWND dir1 = control("Dir1");
    const LRESULT rowsBefore = SendMessageW(dir1, LB_GETCOUNT, 0, 0);
    folder.write(L"Music\\03 Three.mp3", "ID3");
    folder.makeFolder(L"Music\\Later");
    int shown = 0;
    HWND last = nullptr;
    const Steps steps({[&] {
        // Never done: each new progress window is cancelled as it shows.
        const HWND progress = progressWindow();
        if (progress && progress != last) {
            last = progress;
            ++shown;
            postClick(cancelButton(progress));
        }
        return false;
    }});
    toolkit.held.hold();
    press(VK_F5);

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_EQ(main->window().fileListBox("File1").names(),
              std::vector<NativeString>{L"01 One.mp3"});
    for (const char* name : {"Dir1", "Dir2"})
        EXPECT_EQ(main->window().dirListBox(name).subfolders(), std::vector<NativeString>{L"Live"});
    EXPECT_EQ(SendMessageW(dir1, LB_GETCOUNT, 0, 0), rowsBefore);
    EXPECT_TRUE(messageBox.shown.empty());
}

// F5 with the target on another folder: the source's read ends, the target's is cancelled. One
// Cancel ends the whole action, so File1 and Dir1 show what they showed before it too.
TEST_F(Win32Tasks, readingAfreshCancelledOnTheTargetLeavesTheSourceAsItWas)
{
    const NativeString live = joinPath(music, L"Live");
    main->window().dirListBox("Dir2").setPath(live);
    const HWND dir1 = control("Dir1");
    const LRESULT rowsBefore = SendMessageW(dir1, LB_GETCOUNT, 0, 0);
    folder.write(L"Music\\03 Three.mp3", "ID3");
    folder.makeFolder(L"Music\\Later");
    const Steps steps({onProgressWindow([](HWND) {}),
                       [&] {
                           // The source's read goes on; the target's, next, is held.
                           toolkit.held.letGo();
                           toolkit.held.hold();
                           return true;
                       },
                       [&] {
                           const HWND progress = progressWindow();
                           if (!progress ||
                               staticTexts(progress).front() != L"Reading " + live + L" \u2026")
                               return false;
                           postClick(cancelButton(progress));
                           return true;
                       }});
    toolkit.held.hold();
    press(VK_F5);

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(main->window().dirListBox("Dir2").Path(), live);
    EXPECT_EQ(main->window().fileListBox("File1").names(),
              std::vector<NativeString>{L"01 One.mp3"});
    EXPECT_EQ(main->window().dirListBox("Dir1").subfolders(), std::vector<NativeString>{L"Live"});
    EXPECT_EQ(SendMessageW(dir1, LB_GETCOUNT, 0, 0), rowsBefore);
    EXPECT_TRUE(messageBox.shown.empty());
}

// Keys pressed and let go in the order given, one key held down across the next as quick typing
// does.
void rollKeys(const std::vector<std::pair<WORD, bool>>& strokes)
{
    std::vector<INPUT> inputs;
    for (const auto& [key, up] : strokes) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Kept keys: Enter (Generate), then "b" rolled into a second Enter. The second Generate must see
// the "b" typed before it, as it would had the task been instant.
TEST_F(Win32Tasks, keysBehindAReplayedEnterKeepTheirOrder)
{
    const HWND text1 = nameSelectedAndReadsHeld();
    const Steps steps({[&] {
                           rollKeys({{VK_RETURN, false},
                                     {VK_RETURN, true},
                                     {'B', false},
                                     {VK_RETURN, false},
                                     {'B', true},
                                     {VK_RETURN, true}});
                           toolkit.taskWaiter().setProgressDelay(0ms);
                           return true;
                       },
                       [&] {
                           if (!progressWindow())
                               return false;
                           toolkit.held.letGo();
                           return true;
                       }});
    toolkit.tasks().run(reading(), [](TaskProgress&) {});
    deliverWaitingMessages();

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(windowText(text1), L"b");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / L"Music" / L"b"));
    EXPECT_EQ(messageBox.shown.size(), 2u);
}

} // namespace
} // namespace sorvane::test
