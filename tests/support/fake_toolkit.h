#pragma once

#include "runtime/dispatcher.h"
#include "runtime/toolkit.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/scripted_tasks.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sorvane::test {

class FakeVolumes;

// A toolkit without any widgets: windows hold the platform's own controls, message boxes are
// answered at once, and every change of a chooser's value is written to a log, in the order the
// values changed (each change procedure runs right after its control's value changed). Long
// tasks run on a worker thread as in the real program, and the test may cancel any of them.
class FakeToolkit : public Toolkit
{
public:
    explicit FakeToolkit(const FakeVolumes& volumes) : m_volumes(volumes) {}

    std::unique_ptr<Window> loadWindow(const FormLayout& layout) override;
    MessageBox& messageBox() override { return m_messageBox; }
    Dispatcher& dispatcher() override { return m_dispatcher; }
    TaskRunner& tasks() override { return m_tasks; }
    // Kept until the test runs it, as the window thread would.
    void post(std::function<void()> work) override;
    // Waits until work has been posted, then runs all posted so far, in order.
    void runPosted();
    ScriptedTasks& scriptedTasks() { return m_tasks; }
    const FakeVolumes& volumes() const { return m_volumes; }

    RecordingMessageBox& messages() { return m_messageBox; }
    const RecordingMessageBox& messages() const { return m_messageBox; }
    // "Drive1", "Dir1", ... one entry each time a chooser showed a new value (or, for a folder
    // chooser, its folder read afresh).
    std::vector<std::string> changes;
    // Runs with the chooser's name each time a chooser shows a new value, before its change
    // procedure runs: a test can change the disk between the chooser's read and the next.
    std::function<void(const std::string& control)> whileShowing;
    // The names of the windows loaded so far, and which of them were shown modally.
    std::vector<std::string> loaded;
    std::vector<std::string> shownModally;

    // How the window loaded last was built.
    struct Built
    {
        // The controls in the order they were made, each with its frame ("" for the window).
        std::vector<std::pair<std::string, std::string>> made;
        // Each label with the control it names.
        std::vector<std::pair<std::string, std::string>> labels;
        std::vector<std::string> tabOrder;
    };
    Built built;

private:
    const FakeVolumes& m_volumes;
    RecordingMessageBox m_messageBox;
    Dispatcher m_dispatcher{m_messageBox};
    ScriptedTasks m_tasks;
    std::mutex m_postedMutex;
    std::condition_variable m_postedChanged;
    std::vector<std::function<void()>> m_posted;
};

} // namespace sorvane::test
