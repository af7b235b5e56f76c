#include "toolkit/win32/win32_task_waiter.h"

#include "system/windows_api.h"
#include "toolkit/win32/win32_progress_window.h"
#include "toolkit/win32/window_class.h"

#include <memory>
#include <optional>
#include <system_error>

namespace sorvane {

namespace {

constexpr wchar_t wakeWindowClass[] = L"SorvaneTaskWake";
constexpr UINT wakeMessage = WM_APP;
constexpr UINT_PTR showTimer = 1;

// A message-only window, where the task's thread posts word of the task's end, and where the
// progress delay's timer goes off.
class WakeWindow
{
public:
    WakeWindow()
    {
        registerWindowClass(wakeWindowClass, DefWindowProcW);
        m_handle = CreateWindowExW(0, wakeWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        if (!m_handle)
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "Cannot create the task's wake window");
    }
    ~WakeWindow() { DestroyWindow(m_handle); }
    WakeWindow(const WakeWindow&) = delete;
    WakeWindow& operator=(const WakeWindow&) = delete;

    HWND handle() const { return m_handle; }

private:
    HWND m_handle = nullptr;
};

// Clears the task's wake on the way out, before the wake window goes: a late post could reach
// another window that has been given the same handle since.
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

class WaitingFlag
{
public:
    explicit WaitingFlag(bool& waiting) : m_waiting(waiting) { m_waiting = true; }
    ~WaitingFlag() { m_waiting = false; }
    WaitingFlag(const WaitingFlag&) = delete;
    WaitingFlag& operator=(const WaitingFlag&) = delete;

private:
    bool& m_waiting;
};

bool isInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

bool isCloseRequest(const MSG& message)
{
    return message.message == WM_CLOSE ||
           (message.message == WM_SYSCOMMAND && (message.wParam & 0xFFF0) == SC_CLOSE);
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

void Win32TaskWaiter::wait(RunningTask& task)
{
    if (endsInPlace(task))
        return;
    const WakeWindow wake;
    const HWND wakeHandle = wake.handle();
    task.setWake([wakeHandle] { PostMessageW(wakeHandle, wakeMessage, 0, 0); });
    const ClearedWake clearedWake(task);
    if (task.finished())
        return;

    const WaitingFlag waiting(m_waiting);
    std::unique_ptr<Win32ProgressWindow> window;
    bool leave = false;
    const auto cancel = [&] {
        if (task.progress().cancel())
            leave = true;
        else if (window)
            window->refresh();
    };
    SetTimer(wakeHandle, showTimer, static_cast<UINT>(progressDelay().count()), nullptr);
    std::optional<int> quit;
    MSG message;
    while (!leave && !task.finished()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is asked to end: the task is given up on where it can be, and the loop
            // outside sees the request once this wait is over.
            quit = got == 0 ? static_cast<int>(message.wParam) : 1;
            cancel();
            continue;
        }
        if (message.hwnd == wakeHandle) {
            if (message.message == WM_TIMER && !window) {
                KillTimer(wakeHandle, showTimer);
                try {
                    window = std::make_unique<Win32ProgressWindow>(task, ownerWindow(), cancel,
                                                                   m_dispatcher);
                } catch (const std::system_error&) {
                    // Without its window the task is still waited for, as a short one is.
                }
            }
            continue;
        }
        const HWND progress = window ? window->handle() : nullptr;
        const bool forProgress =
            progress && (message.hwnd == progress || IsChild(progress, message.hwnd));
        if (!forProgress && (isInput(message.message) || isCloseRequest(message)))
            continue;
        if (forProgress && IsDialogMessageW(progress, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    window.reset();
    if (quit)
        PostQuitMessage(*quit);
}

} // namespace sorvane
