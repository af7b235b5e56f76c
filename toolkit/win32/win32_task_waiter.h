#pragma once

#include "runtime/task_waiter.h"

namespace sorvane {

class Dispatcher;

// Waits for a long task in a nested message loop, as a modal window does: the program's windows
// repaint, but input to them is dropped (not kept for later) and so are requests to close them.
// Once the task has run for the progress delay, a progress window with Cancel shows over the
// active window. The task's end reaches the loop as a message posted from the task's thread.
class Win32TaskWaiter : public TaskWaiter
{
public:
    // Failures in the progress window are shown through the dispatcher.
    explicit Win32TaskWaiter(Dispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    void wait(RunningTask& task) override;

    // Whether a task is being waited for; the windows then take no input and do not close.
    bool waiting() const { return m_waiting; }

private:
    Dispatcher& m_dispatcher;
    bool m_waiting = false;
};

} // namespace sorvane
