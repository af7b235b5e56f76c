#pragma once

#include "runtime/kept_keys.h"
#include "runtime/task_waiter.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QEvent;
class QEventLoop;

namespace sorvane {

class ProgressWindow;

// Waits for a long task in a nested event loop, as a modal window does: the program's windows
// repaint, their close boxes do nothing and clicks on them are dropped. The key events meant for
// them are kept, as copies, until the progress window shows, and handed to them again one at a
// time once the action has ended, each after the action the one before it started; while the
// progress window shows, it alone takes input. The pointer is the wait cursor, and "working in
// background" while the progress window is up.
class QtTaskWaiter : public TaskWaiter
{
public:
    QtTaskWaiter();
    ~QtTaskWaiter() override;
    QtTaskWaiter(const QtTaskWaiter&) = delete;
    QtTaskWaiter& operator=(const QtTaskWaiter&) = delete;

protected:
    void waitInLoop(RunningTask& task) override;
    void actionEnded(bool cancelled) noexcept override;

private:
    struct KeptEvent
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    class InputFilter;

    void showProgress(RunningTask& task);
    void cancel();
    // The progress window and the busy pointer go; the kept keys stay with the action.
    void showIdle();
    // Hands the next key left to be handled to its window, unless an action is under way.
    void replayNext();

    std::unique_ptr<ProgressWindow> m_window;
    RunningTask* m_task = nullptr;
    QEventLoop* m_loop = nullptr;
    bool m_busy = false;
    KeptKeys<KeptEvent> m_kept;
    // Hands back the next kept key from the event loop, after what the one before it caused.
    QTimer m_replay;
    // Goes off in the first event loop that runs after a task of the action has ended and before
    // the next one waits: a message box's, which then stands alone.
    QTimer m_betweenTasks;
};

} // namespace sorvane
