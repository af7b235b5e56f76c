#include "toolkit/qt/qt_task_waiter.h"

#include "toolkit/qt/progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace sorvane {

namespace {

constexpr std::chrono::milliseconds refreshInterval{100};

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Drops the input and close requests meant for any window but the progress window while a task
// runs, so that nothing can change what the task works on, and nothing waits to surprise the user
// once it has ended.
class InputBlocker : public QObject
{
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

    void allow(QWidget* window) { m_allowed = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool close = event->type() == QEvent::Close;
        if ((!close && !isInput(event->type())) || isAllowed(watched))
            return false;
        // An ignored close tells the window system that the window stays.
        event->ignore();
        return true;
    }

private:
    bool isAllowed(QObject* watched) const
    {
        if (!m_allowed)
            return false;
        if (const auto* widget = qobject_cast<QWidget*>(watched))
            return widget->window() == m_allowed;
        if (const auto* window = qobject_cast<QWindow*>(watched))
            return window == m_allowed->windowHandle();
        return false;
    }

    QPointer<QWidget> m_allowed;
};

// The window the progress window belongs over: the active one, or else the one shown last.
QWidget* ownerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const auto windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->isWindow())
            return *it;
    }
    return nullptr;
}

} // namespace

void QtTaskWaiter::wait(RunningTask& task)
{
    if (endsInPlace(task))
        return;
    QEventLoop loop;
    task.setWake([&loop] {
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    if (!task.finished()) {
        InputBlocker blocker;
        std::unique_ptr<ProgressWindow> window;
        QTimer refresh;
        refresh.setInterval(refreshInterval);
        QObject::connect(&refresh, &QTimer::timeout, &loop, [&window] { window->refresh(); });

        const auto cancel = [&] {
            if (task.progress().cancel())
                loop.quit();
            else
                window->refresh();
        };
        QTimer show;
        show.setSingleShot(true);
        QObject::connect(&show, &QTimer::timeout, &loop, [&] {
            window = std::make_unique<ProgressWindow>(task, ownerWindow(), cancel);
            blocker.allow(window.get());
            window->show();
            refresh.start();
        });
        show.start(progressDelay());
        loop.exec();
        // The window the progress was shown over takes the user's keys again, as after any
        // dialog, even when it had not been activated yet, as at start-up.
        if (window && window->isActiveWindow()) {
            const QPointer<QWidget> owner = window->parentWidget();
            window.reset();
            if (owner)
                owner->activateWindow();
        }
    }
    // After this no wake reaches the loop, which is about to go.
    task.setWake(nullptr);
}

} // namespace sorvane
