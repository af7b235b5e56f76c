#include "toolkit/win32/win32_task_waiter.h"

#include "runtime/dispatcher.h"
#include "toolkit/win32/win32_progress_window.h"
#include "toolkit/win32/win32_toolkit.h"
#include "toolkit/win32/window_class.h"

#include <optional>
#include <system_error>

namespace sorvane {

namespace {

constexpr wchar_t wakeWindowClass[] = L"SorvaneTaskWake";
constexpr UINT taskEndedMessage = WM_APP;
constexpr UINT betweenTasksMessage = WM_APP + 1;
constexpr UINT replayMessage = WM_APP + 2;
constexpr UINT_PTR tickTimer = 1;

// Clears the task's wake on the way out: a late post must not wake a later wait.
class ClearedWake
{
public:
    explicit ClearedWake(RunningTask& task) : m_task(task) {}
    ~ClearedWake() { m_task.setWake(nullptr); }
    ClearedWake(const ClearedWake&) = delete;
    ClearedWake& operator=(const ClearedWake&) = delete;

private:
    RunningTask& m_task;
};

class Flag
{
public:
    explicit Flag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Flag() { m_flag = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& m_flag;
};

bool isKey(UINT message)
{
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool isInput(UINT message)
{
    return isKey(message) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

bool isCloseRequest(const MSG& message)
{
    return message.message == WM_CLOSE ||
           (message.message == WM_SYSCOMMAND && (message.wParam & 0xFFF0) == SC_CLOSE);
}

// Takes the queued input of the range off the queue unhandled.
void dropQueuedInput(UINT first, UINT last)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, first, last, PM_REMOVE | PM_QS_INPUT)) {
    }
}

BOOL CALLBACK takeVisibleWindow(HWND window, LPARAM found)
{
    if (!IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The window the progress window belongs over: the active one, or else the topmost visible
// window of the thread.
HWND ownerWindow()
{
    if (const HWND active = GetActiveWindow())
        return active;
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), takeVisibleWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

Win32TaskWaiter::Win32TaskWaiter(Dispatcher& dispatcher) : m_dispatcher(dispatcher) {}

Win32TaskWaiter::~Win32TaskWaiter()
{
    m_window.reset();
    if (m_wake)
        DestroyWindow(m_wake);
}

HWND Win32TaskWaiter::wakeWindow()
{
    if (m_wake)
        return m_wake;
    registerWindowClass(wakeWindowClass, wakeProcedure);
    m_wake = CreateWindowExW(0, wakeWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (!m_wake)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot create the task's wake window");
    SetWindowLongPtrW(m_wake, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return m_wake;
}

LRESULT CALLBACK Win32TaskWaiter::wakeProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) noexcept
{
    auto* waiter = reinterpret_cast<Win32TaskWaiter*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!waiter)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case taskEndedMessage:
        // The loop sees the task finished.
        return 0;
    case WM_TIMER:
        if (wParam == tickTimer)
            waiter->m_dispatcher.run([waiter] { waiter->look(); });
        return 0;
    case betweenTasksMessage:
        // A loop other than the waiter's runs between two tasks of the action, a message box's:
        // the box stands alone, and the next task waits the delay afresh.
        if (waiter->m_betweenTasks) {
            waiter->showIdle();
            waiter->restartProgressDelay();
        }
        return 0;
    case replayMessage:
        waiter->m_dispatcher.run([waiter] { waiter->replayNext(); });
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Win32TaskWaiter::waitInLoop(RunningTask& task)
{
    const HWND wake = wakeWindow();
    m_betweenTasks = false;
    task.setWake([wake] { PostMessageW(wake, taskEndedMessage, 0, 0); });
    const ClearedWake clearedWake(task);
    if (task.finished())
        return;

    const Flag waiting(m_waiting);
    m_task = &task;
    m_leave = false;
    if (!m_busy) {
        m_cursorBefore = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        m_busy = true;
    }
    if (m_window)
        m_window->setTask(&task);
    look();
    SetTimer(wake, tickTimer, static_cast<UINT>(tick.count()), nullptr);
    std::optional<int> quit;
    while (!m_leave && !task.finished()) {
        MSG message;
        if (!nextMessage(message))
            continue;
        if (message.message == WM_QUIT) {
            // The program is asked to end: the task is given up on where it can be, and the loop
            // outside sees the request once this wait is over.
            quit = static_cast<int>(message.wParam);
            cancel();
            continue;
        }
        handle(message);
    }
    KillTimer(wake, tickTimer);
    m_task = nullptr;
    if (m_window) {
        m_window->setTask(nullptr);
        m_betweenTasks = true;
        PostMessageW(wake, betweenTasksMessage, 0, 0);
    }
    if (quit)
        PostQuitMessage(*quit);
}

bool Win32TaskWaiter::nextMessage(MSG& message)
{
    const HWND progress = m_window ? m_window->handle() : nullptr;
    if (progress && PeekMessageW(&message, progress, 0, 0, PM_REMOVE | PM_QS_INPUT))
        return true;
    if (PeekMessageW(&message, nullptr, 0, 0,
                     PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE | PM_QS_PAINT))
        return true;
    // New input wakes the loop only for the progress window's sake.
    const DWORD wakeFor = QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT | QS_TIMER | QS_HOTKEY |
                          (progress ? QS_INPUT : 0);
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, wakeFor, 0);
    return false;
}

void Win32TaskWaiter::handle(MSG& message)
{
    const HWND progress = m_window ? m_window->handle() : nullptr;
    const bool forProgress =
        progress && (message.hwnd == progress || IsChild(progress, message.hwnd));
    if (!forProgress && (isInput(message.message) || isCloseRequest(message))) {
        // Keys posted to the program's windows are kept as typed ones are.
        if (!progress && isKey(message.message))
            keep(message);
        return;
    }
    if (forProgress && IsDialogMessageW(progress, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Win32TaskWaiter::keep(const MSG& message)
{
    KeptKey key{message, {}};
    GetKeyboardState(key.keyboard.data());
    m_kept.keep(key);
}

void Win32TaskWaiter::look()
{
    if (m_window || !m_task || !progressDue())
        return;
    // The keys typed so far are the program's windows', and the progress window about to take the
    // focus would be handed them.
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        keep(message);
    try {
        m_window = std::make_unique<Win32ProgressWindow>(
            *m_task, ownerWindow(), [this] { cancel(); }, m_dispatcher);
    } catch (const std::system_error&) {
        // Without its window the task is still waited for, as a short one is.
    }
    SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
}

void Win32TaskWaiter::cancel()
{
    if (m_task && m_task->progress().cancel())
        m_leave = true;
    else if (m_window)
        m_window->refresh();
}

void Win32TaskWaiter::showIdle()
{
    m_betweenTasks = false;
    m_window.reset();
    if (m_busy) {
        SetCursor(m_cursorBefore);
        m_busy = false;
    }
}

void Win32TaskWaiter::actionEnded(bool cancelled) noexcept
{
    const bool waited = m_busy;
    showIdle();
    if (waited) {
        // While the flag is up, a click taken off the queue activates no window.
        const Flag waiting(m_waiting);
        if (cancelled) {
            dropQueuedInput(0, 0);
        } else {
            dropQueuedInput(WM_MOUSEFIRST, WM_MOUSELAST);
            dropQueuedInput(WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK);
        }
    }
    if (m_kept.actionEnded(cancelled))
        postReplay();
}

void Win32TaskWaiter::postReplay()
{
    // One replay pending at a time, so that keys are handed back one by one, in order.
    if (!m_replayPosted && m_wake)
        m_replayPosted = PostMessageW(m_wake, replayMessage, 0, 0);
}

void Win32TaskWaiter::replayNext()
{
    m_replayPosted = false;
    std::optional<KeptKey> kept = m_kept.next(actionUnderWay());
    if (!kept)
        return;
    KeptKey& key = *kept;
    // To the control that has the focus by now, as the keyboard would: the keys before it may
    // have moved it. One that is another window's, or for a window gone since, goes nowhere.
    const HWND focus = GetFocus();
    if (focus && GetAncestor(focus, GA_ROOT) == GetAncestor(key.message.hwnd, GA_ROOT)) {
        key.message.hwnd = focus;
        std::array<BYTE, 256> keyboard{};
        GetKeyboardState(keyboard.data());
        SetKeyboardState(key.keyboard.data());
        Win32Toolkit::deliver(key.message);
        // Unless the key's own handling met newer keys that set it since.
        std::array<BYTE, 256> after{};
        GetKeyboardState(after.data());
        if (after == key.keyboard)
            SetKeyboardState(keyboard.data());
    }
    // One at a time, after the characters this key made, which were posted as it was handled.
    if (m_kept.waiting())
        postReplay();
}

} // namespace sorvane
