#include "toolkit/qt/qt_task_waiter.h"

#include "toolkit/qt/progress_window.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace sorvane {

namespace {

bool isKey(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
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
        return isKey(type);
    }
}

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

// While a task runs, drops the input and close requests meant for any window but the progress
// window, so that nothing can change what the task works on; until the progress window shows, it
// keeps copies of the key events instead. A key still resolves to a shortcut as it is pressed
// (the focused control may claim it first), so that the shortcut's event is the one kept.
class QtTaskWaiter::InputFilter : public QObject
{
public:
    explicit InputFilter(KeptKeys<KeptEvent>& kept) : m_kept(kept)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputFilter() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputFilter(const InputFilter&) = delete;
    InputFilter& operator=(const InputFilter&) = delete;

    void allow(QWidget* window) { m_allowed = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool close = type == QEvent::Close;
        if ((!close && !isInput(type)) || isAllowed(watched))
            return false;
        if (close) {
            // An ignored close tells the window system that the window stays.
            event->ignore();
            return true;
        }
        if (!m_allowed) {
            if (type == QEvent::ShortcutOverride)
                return false;
            if (isKey(type))
                m_kept.keep({watched, std::unique_ptr<QEvent>(event->clone())});
        }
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

    KeptKeys<KeptEvent>& m_kept;
    QPointer<QWidget> m_allowed;
};

QtTaskWaiter::QtTaskWaiter()
{
    m_betweenTasks.setSingleShot(true);
    m_betweenTasks.setInterval(0);
    QObject::connect(&m_betweenTasks, &QTimer::timeout, [this] {
        showIdle();
        restartProgressDelay();
    });
    m_replay.setSingleShot(true);
    m_replay.setInterval(0);
    QObject::connect(&m_replay, &QTimer::timeout, [this] { replayNext(); });
}

QtTaskWaiter::~QtTaskWaiter() = default;

void QtTaskWaiter::waitInLoop(RunningTask& task)
{
    m_betweenTasks.stop();
    QEventLoop loop;
    task.setWake([&loop] {
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    if (!task.finished()) {
        m_task = &task;
        m_loop = &loop;
        if (!m_busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_busy = true;
        }
        InputFilter filter(m_kept);
        if (m_window)
            m_window->setTask(&task);
        const auto look = [&] {
            if (!m_window && progressDue())
                showProgress(task);
            if (m_window) {
                filter.allow(m_window.get());
                m_window->refresh();
            }
        };
        look();
        QTimer ticks;
        ticks.setInterval(tick);
        QObject::connect(&ticks, &QTimer::timeout, &loop, look);
        ticks.start();
        loop.exec();
        m_task = nullptr;
        m_loop = nullptr;
        if (m_window) {
            m_window->setTask(nullptr);
            m_betweenTasks.start();
        }
    }
    // After this no wake reaches the loop, which is about to go.
    task.setWake(nullptr);
}

void QtTaskWaiter::showProgress(RunningTask& task)
{
    m_window = std::make_unique<ProgressWindow>(ownerWindow(), [this] { cancel(); });
    m_window->setTask(&task);
    m_window->show();
    QApplication::changeOverrideCursor(Qt::BusyCursor);
}

void QtTaskWaiter::cancel()
{
    if (m_task && m_task->progress().cancel()) {
        if (m_loop)
            m_loop->quit();
    } else if (m_window) {
        m_window->refresh();
    }
}

void QtTaskWaiter::showIdle()
{
    m_betweenTasks.stop();
    // The window the progress was shown over takes the user's keys again, as after any dialog,
    // even when it had not been activated yet, as at start-up.
    if (m_window) {
        const bool active = m_window->isActiveWindow();
        const QPointer<QWidget> owner = m_window->parentWidget();
        m_window.reset();
        if (active && owner)
            owner->activateWindow();
    }
    if (m_busy) {
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
}

void QtTaskWaiter::actionEnded(bool cancelled) noexcept
{
    showIdle();
    if (m_kept.actionEnded(cancelled))
        m_replay.start();
}

void QtTaskWaiter::replayNext()
{
    std::optional<KeptEvent> key = m_kept.next(actionUnderWay());
    if (!key)
        return;
    // To the window it was typed at, which hands it to the control that has the focus by now, as
    // the keys before it left it.
    if (key->receiver)
        QCoreApplication::sendEvent(key->receiver, key->event.get());
    if (m_kept.waiting())
        m_replay.start();
}

} // namespace sorvane
