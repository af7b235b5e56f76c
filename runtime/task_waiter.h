#pragma once

#include "system/task_runner.h"

#include <chrono>
#include <functional>
#include <optional>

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
// with progress().cancel()). From the moment a task outlasts the in-place wait the pointer shows
// that the program is busy; after a delay a progress window with Cancel shows, and from then on it
// alone takes input. Keys pressed before it shows are kept and handled, in order, once the action
// has ended, as if its tasks had been instant; after a Cancel they are dropped. Clicks are never
// kept: replayed after a list has refilled, one would hit another row.
//
// The tasks of one action (TaskRunner::Action) share one busy pointer and one progress window,
// and the delay counts from the first of them that did not end in place; a task outside any
// action is an action of its own.
class TaskWaiter
{
public:
    virtual ~TaskWaiter() = default;

    void wait(RunningTask& task);

    void beginAction() { ++m_actions; }
    // Whether one of the action's tasks was cancelled.
    void endAction(bool cancelled) noexcept;

    // About 400 ms, so that short tasks show nothing; tests choose their own, and a new delay
    // holds for a wait under way from its next tick.
    void setProgressDelay(std::chrono::milliseconds delay) { m_progressDelay = delay; }

protected:
    // How often a waiting loop looks whether its progress window is due, and refreshes it.
    static constexpr std::chrono::milliseconds tick{100};

    // Waits in the toolkit's nested loop, the pointer busy, until the task has finished or was
    // cancelled; shows the progress window once progressDue(), or takes over the one the action
    // shows already.
    virtual void waitInLoop(RunningTask& task) = 0;
    // The action is over: its progress window and busy pointer go, and the kept keys are handled,
    // or dropped when it was cancelled.
    virtual void actionEnded(bool) noexcept {}

    // Whether an action, or a task outside any, is under way: a key it leaves to be handled
    // waits for its end, as one typed during it does.
    bool actionUnderWay() const { return m_actions > 0; }
    // Whether the action has been waited for as long as the progress delay.
    bool progressDue() const;
    // The progress window went between two tasks of the action, as a message box took its
    // place: the delay counts afresh from the next task that does not end in place.
    void restartProgressDelay() { m_waitedSince.reset(); }

    // Whether the task ends within a moment (20 ms), waited for as if it ran in place, with no
    // loop: a window then never repaints half-updated controls, a start-up's window first paints
    // with its lists filled, and a key pressed meanwhile is kept rather than dropped. Far below
    // what anyone notices, and below the progress delay.
    static bool endsInPlace(RunningTask& task);

private:
    std::chrono::milliseconds m_progressDelay{400};
    int m_actions = 0;
    std::optional<std::chrono::steady_clock::time_point> m_waitedSince;
};

} // namespace sorvane
