/*
 * Shows a running task's caption, text and progress, and passes a wish to cancel on to a callback.
 * setTask() fills in what stays fixed for a task and then calls refresh(), which reads the
 * progress afresh on each call. Closing is left to the window's owner, as reject() only runs the
 * callback.
 */
#include "toolkit/qt/progress_window.h"

#include "runtime/task_waiter.h"
#include "toolkit/qt/qt_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorvane {

ProgressWindow::ProgressWindow(QWidget* owner, std::function<void()> cancel)
    : QDialog(owner), m_cancel(std::move(cancel)), m_text(new QLabel(this)),
      m_count(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancelButton(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowModality(Qt::ApplicationModal);
    // CustomizeWindowHint drops the default title bar buttons, so that just the title and the
    // close box are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_text->setObjectName(QStringLiteral("Text"));
    // Folder names are never markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumWidth(320);
    m_count->setObjectName(QStringLiteral("Count"));
    m_bar->setObjectName(QStringLiteral("Progress"));
    m_bar->setTextVisible(false);
    m_cancelButton->setObjectName(QStringLiteral("Cancel"));
    m_cancelButton->setAccessibleName(QStringLiteral("Cancel"));
    QObject::connect(m_cancelButton, &QPushButton::clicked, this, &ProgressWindow::reject);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_count);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
}

void ProgressWindow::setTask(RunningTask* task)
{
    // The pointer is borrowed, so it has to be reset with null before the task goes; refresh()
    // then does nothing.
    m_task = task;
    if (!task)
        return;
    setWindowTitle(uiString(task->description().caption));
    const QString text = uiString(task->description().text);
    // The window is fitted only to a new text, so tasks with the same text follow one another
    // without a change of size.
    if (text != m_text->text()) {
        m_text->setText(text);
        setFixedSize(sizeHint());
    }
    refresh();
}

void ProgressWindow::refresh()
{
    if (!m_task)
        return;
    const TaskProgress& progress = m_task->progress();
    const std::size_t done = progress.done();
    const std::size_t total = progress.total();
    if (total > 0) {
        m_count->setText(QStringLiteral("%1 of %2 files").arg(done).arg(total));
        m_bar->setRange(0, 1000);
        // The bar counts in thousandths whatever the total: 50 of 200 files gives 250. Capping
        // done at the total keeps the value within the range, up to 1000.
        m_bar->setValue(static_cast<int>(std::min(done, total) * 1000 / total));
    } else {
        m_count->setText(done > 0 ? QStringLiteral("%1 files read so far").arg(done) : QString());
        // A moving bar: how much is left is not known.
        m_bar->setRange(0, 0);
    }
    // This greys the button alone; Esc and the close box still reach reject() and so the callback.
    m_cancelButton->setEnabled(!progress.pastPointOfNoReturn());
}

void ProgressWindow::reject()
{
    // Stays open until the waiting ends, so that a refused cancel leaves it showing.
    m_cancel();
}

} // namespace sorvane
