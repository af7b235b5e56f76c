#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sorvane {

class RunningTask;

// The small window a long action shows once it has run for a while: what is being done, how far
// its task has got, and Cancel. Esc and the close box press Cancel too.
class ProgressWindow : public QDialog
{
public:
    ProgressWindow(QWidget* owner, std::function<void()> cancel);

    // The task it tells of from now on; none between two tasks of the action, when it keeps
    // showing what it showed last.
    void setTask(RunningTask* task);
    // Shows how far the task has got now.
    void refresh();

    void reject() override;

private:
    RunningTask* m_task = nullptr;
    std::function<void()> m_cancel;
    QLabel* m_text;
    QLabel* m_count;
    QProgressBar* m_bar;
    QPushButton* m_cancelButton;
};

} // namespace sorvane
