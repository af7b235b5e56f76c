#pragma once

#include "runtime/task_waiter.h"

namespace sorvane {

// Waits for a long task in a nested event loop, as a modal window does: the program's windows
// repaint, but input to them is dropped (not kept for later) and their close boxes do nothing.
// Once the task has run for the progress delay, a progress window with Cancel shows over the
// active window.
class QtTaskWaiter : public TaskWaiter
{
public:
    void wait(RunningTask& task) override;
};

} // namespace sorvane
