#pragma once

#include "system/task_runner.h"

#include <chrono>
#include <functional>

namespace sorvane {

// A task under way as the waiting window sees it.
class RunningTask
{
public:
    virtual ~RunningTask() = default;

    virtual const TaskDescription& description() const = 0;
    virtual TaskProgress& progress() = 0;
    virtual bool finished() const = 0;
    // Called from the task's thread once finished() turns true; set by the window while it
    // waits, and cleared (with nullptr) before it stops waiting, after which it is never called.
    virtual void setWake(std::function<void()> wake) = 0;
};

// Waits on the caller's thread, with no event loop, until the task has ended or the time is up;
// whether it has ended.
bool endsWithin(RunningTask& task, std::chrono::milliseconds time);

// The toolkit's side of a long task: waits in a nested event loop in which the program's windows
// repaint but take no input, until the task has finished or the user gave up on it (cancelled
// with progress().cancel()). After a delay it shows a progress window with Cancel.
class TaskWaiter
{
public:
    virtual ~TaskWaiter() = default;
    virtual void wait(RunningTask& task) = 0;

    // About 400 ms, so that short tasks show nothing; tests choose their own.
    void setProgressDelay(std::chrono::milliseconds delay) { m_progressDelay = delay; }

protected:
    std::chrono::milliseconds progressDelay() const { return m_progressDelay; }

    // Whether the task ends within a moment (20 ms), waited for as if it ran in place, with no
    // loop: a window then never repaints half-updated controls, a start-up's window first paints
    // with its lists filled, and a key pressed meanwhile is kept rather than dropped. Far below
    // what anyone notices, and below the progress delay.
    static bool endsInPlace(RunningTask& task);

private:
    std::chrono::milliseconds m_progressDelay{400};
};

} // namespace sorvane
