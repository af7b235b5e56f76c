#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sorvane {

class RunningTask;

// The small window a long task shows once it has run for a while: what is being done, how far it
// has got, and Cancel. Esc and the close box press Cancel too.
class ProgressWindow : public QDialog
{
public:
    ProgressWindow(RunningTask& task, QWidget* owner, std::function<void()> cancel);

    // Shows how far the task has got now.
    void refresh();

    void reject() override;

private:
    RunningTask& m_task;
    std::function<void()> m_cancel;
    QLabel* m_text;
    QLabel* m_count;
    QProgressBar* m_bar;
    QPushButton* m_cancelButton;
};

} // namespace sorvane
