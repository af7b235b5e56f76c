#pragma once

#include "system/message_box.h"
#include "system/task_runner.h"
#include "system/windows_api.h"
#include "tests/support/fake_volumes.h"
#include "tests/support/gate.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/win32/win32_message_box.h"
#include "toolkit/win32/win32_toolkit.h"
#include "toolkit/win32/win32_window.h"
#include "ui/main_form.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::test {

// Answers every box at once with OK and keeps what it was told.
class AnsweringMessageBox : public MessageBox
{
public:
    int show(const std::string& text, int, const std::string& title) override
    {
        shown.push_back(title + ": " + text);
        return ResultOk;
    }
    std::vector<std::string> shown;
};

// The toolkit's own tasks, except that while the test holds them, each task's work first waits
// at a gate until the test lets it go: storage that does not answer, without any storage.
class HoldableTasks : public TaskRunner
{
public:
    explicit HoldableTasks(TaskRunner& tasks) : m_tasks(tasks) {}

    void hold() { m_gate = std::make_shared<Gate>(); }
    void letGo()
    {
        if (m_gate)
            m_gate->open();
        m_gate.reset();
    }

protected:
    void runTask(const TaskDescription& description,
                 std::function<void(TaskProgress&)> work) override;
    void beginAction() override { m_actions.push_back(std::make_unique<Action>(m_tasks)); }
    void endAction() noexcept override { m_actions.pop_back(); }

private:
    TaskRunner& m_tasks;
    std::shared_ptr<Gate> m_gate;
    std::vector<std::unique_ptr<Action>> m_actions;
};

// The Win32 toolkit over the test's drives and message box, with tasks the test can hold.
class Win32TestToolkit : public Win32Toolkit
{
public:
    Win32TestToolkit(const Volumes& volumes, MessageBox& messageBox)
        : Win32Toolkit(volumes, messageBox), held(Win32Toolkit::tasks())
    {}
    TaskRunner& tasks() override { return held; }

    HoldableTasks held;
};

// Hands every message waiting for the thread's windows to them, as the program's loop does.
void deliverWaitingMessages();

// A key pressed where the focus is, as the keyboard would deliver it.
void press(UINT key);

// A left click in the middle of a window, posted as the mouse would post it.
void postClick(HWND window);

// The text a window shows.
std::wstring windowText(HWND window);

// Main, loaded and shown on the real Win32 toolkit, over one drive that holds a music folder.
class Win32Main : public testing::Test
{
protected:
    // Its message boxes answered at once and recorded, or else the system's own.
    explicit Win32Main(bool systemBoxes = false);
    // Held tasks go on first, so that the toolkit's end need not wait for them.
    ~Win32Main() override { toolkit.held.letGo(); }

    Win32Window& window() const { return static_cast<Win32Window&>(main->window()); }
    HWND control(const std::string& name) const { return window().controlHandle(name); }

    TemporaryFolder folder;
    NativeString music;
    FakeVolumes volumes;
    AnsweringMessageBox messageBox;
    Win32MessageBox systemBoxes;
    Win32TestToolkit toolkit;
    std::unique_ptr<Main> main;
};

} // namespace sorvane::test
