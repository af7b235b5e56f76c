#pragma once

#include "runtime/dispatcher.h"
#include "runtime/threaded_tasks.h"
#include "runtime/toolkit.h"
#include "toolkit/qt/qt_task_waiter.h"

#include <memory>

class QApplication;
class QObject;

namespace sorvane {

class QtMessageBox;
class Volumes;

// The run-time library on Qt Widgets: the application, its windows and controls, the dispatcher
// and the message box.
class QtToolkit : public Toolkit
{
public:
    // Creates the application, over the system's drives and real message boxes.
    QtToolkit(int& argc, char** argv);
    // Over the given drives and message box, inside an application that already exists (a
    // test's): a test answers the message boxes, so none ever waits for a person.
    QtToolkit(const Volumes& volumes, MessageBox& messageBox);
    ~QtToolkit() override;
    QtToolkit(const QtToolkit&) = delete;
    QtToolkit& operator=(const QtToolkit&) = delete;

    std::unique_ptr<Window> loadWindow(const FormLayout& layout) override;
    MessageBox& messageBox() override { return m_messageBox; }
    Dispatcher& dispatcher() override { return m_dispatcher; }
    TaskRunner& tasks() override { return m_tasks; }
    void post(std::function<void()> work) override;
    QtTaskWaiter& taskWaiter() { return m_waiter; }
    // The toolkit's own runner, for the program's end.
    ThreadedTasks& threadedTasks() { return m_tasks; }

    // Runs the event loop until the last window has closed; returns the program's exit code.
    int run();

private:
    std::unique_ptr<QApplication> m_application;
    // Where posted work is queued, on the window thread.
    std::unique_ptr<QObject> m_posted;
    std::unique_ptr<Volumes> m_systemVolumes;
    std::unique_ptr<QtMessageBox> m_systemMessageBox;
    const Volumes& m_volumes;
    MessageBox& m_messageBox;
    Dispatcher m_dispatcher;
    QtTaskWaiter m_waiter;
    ThreadedTasks m_tasks{m_waiter};
};

} // namespace sorvane
