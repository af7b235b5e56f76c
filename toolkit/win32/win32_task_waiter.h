#pragma once

#include "runtime/kept_keys.h"
#include "runtime/task_waiter.h"
#include "system/windows_api.h"

#include <array>
#include <memory>

namespace sorvane {

class Dispatcher;
class Win32ProgressWindow;

// Waits for a long task in a nested message loop that takes only posted, sent and paint
// messages, so that the user's input stays in the queue while the program's windows repaint;
// requests to close them are dropped. Once the progress window shows, it takes its own input, and
// the keys typed for the program's windows before it showed are taken off the queue and handled
// once the action has ended; the clicks left in the queue are dropped then, and after a Cancel so
// is everything typed. The pointer is the wait cursor, and "working in background" while the
// progress window is up. The task's end reaches the loop as a message posted from the task's
// thread.
class Win32TaskWaiter : public TaskWaiter
{
public:
    // Failures in the progress window are shown through the dispatcher.
    explicit Win32TaskWaiter(Dispatcher& dispatcher);
    ~Win32TaskWaiter() override;
    Win32TaskWaiter(const Win32TaskWaiter&) = delete;
    Win32TaskWaiter& operator=(const Win32TaskWaiter&) = delete;

    // Whether a task is being waited for; the windows then take no input and do not close.
    bool waiting() const { return m_waiting; }

protected:
    void waitInLoop(RunningTask& task) override;
    void actionEnded(bool cancelled) noexcept override;

private:
    // A key message kept for later, with the keyboard's state as it was taken, which decides
    // the character it makes.
    struct KeptKey
    {
        MSG message;
        std::array<BYTE, 256> keyboard;
    };

    static LRESULT CALLBACK wakeProcedure(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) noexcept;
    HWND wakeWindow();
    bool nextMessage(MSG& message);
    void handle(MSG& message);
    void keep(const MSG& message);
    // Shows the progress window once it is due.
    void look();
    void cancel();
    // The progress window and the busy pointer go; the kept keys stay with the action.
    void showIdle();
    void replayNext();
    void postReplay();

    Dispatcher& m_dispatcher;
    // Where the task's end, the loop's ticks, the word that a task of the action has ended and
    // the kept keys' replay are posted; kept for the waiter's life, so that a late post never
    // reaches another window.
    HWND m_wake = nullptr;
    std::unique_ptr<Win32ProgressWindow> m_window;
    RunningTask* m_task = nullptr;
    bool m_leave = false;
    bool m_waiting = false;
    bool m_betweenTasks = false;
    bool m_busy = false;
    HCURSOR m_cursorBefore = nullptr;
    KeptKeys<KeptKey> m_kept;
    bool m_replayPosted = false;
};

} // namespace sorvane
