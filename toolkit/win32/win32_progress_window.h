#pragma once

#include "system/windows_api.h"
#include "toolkit/win32/gdi_handle.h"

#include <functional>

namespace sorvane {

class Dispatcher;
class RunningTask;

// The small window a long action shows once it has run for a while, owned by the window it
// belongs over: what is being done, how far its task has got, and Cancel. Esc and the close box
// press Cancel too. It shows how far the task has got every tenth of a second, in the system's
// message font at its DPI, and the pointer over it is "working in background".
class Win32ProgressWindow
{
public:
    // Shown at once, centred over the owner, and active.
    // A failure of its own is shown through the dispatcher.
    Win32ProgressWindow(RunningTask& task, HWND owner, std::function<void()> cancel,
                        Dispatcher& dispatcher);
    ~Win32ProgressWindow();
    Win32ProgressWindow(const Win32ProgressWindow&) = delete;
    Win32ProgressWindow& operator=(const Win32ProgressWindow&) = delete;

    HWND handle() const { return m_window; }
    // The task it tells of from now on; none between two tasks of the action, when it keeps
    // showing what it showed last.
    void setTask(RunningTask* task);
    // Shows how far the task has got now.
    void refresh();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void layOut(UINT dpi);
    void centre(HWND owner);

    RunningTask* m_task;
    std::function<void()> m_cancel;
    Dispatcher& m_dispatcher;
    HWND m_window = nullptr;
    HWND m_text = nullptr;
    HWND m_count = nullptr;
    HWND m_bar = nullptr;
    HWND m_cancelButton = nullptr;
    FontHandle m_font;
};

// The class name of the progress window.
inline constexpr wchar_t progressWindowClass[] = L"SorvaneProgress";

} // namespace sorvane
