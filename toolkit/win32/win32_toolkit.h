#pragma once

#include "runtime/dispatcher.h"
#include "runtime/threaded_tasks.h"
#include "runtime/toolkit.h"
#include "system/windows_api.h"
#include "toolkit/win32/place_icons.h"
#include "toolkit/win32/win32_task_waiter.h"

#include <memory>

namespace sorvane {

class Volumes;
class Win32MessageBox;
class Win32Window;

// The run-time library on the Win32 API: windows and controls made with CreateWindowExW, the
// message loop, the dispatcher and the system's message box.
class Win32Toolkit : public Toolkit
{
public:
    // Over the system's drives and real message boxes.
    Win32Toolkit();
    // Over the given drives and message box: a test answers the message boxes, so none ever
    // waits for a person.
    Win32Toolkit(const Volumes& volumes, MessageBox& messageBox);
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    std::unique_ptr<Window> loadWindow(const FormLayout& layout) override;
    MessageBox& messageBox() override { return m_messageBox; }
    Dispatcher& dispatcher() override { return m_dispatcher; }
    TaskRunner& tasks() override { return m_tasks; }
    void post(std::function<void()> work) override;
    Win32TaskWaiter& taskWaiter() { return m_waiter; }
    // The toolkit's own runner, for the program's end.
    ThreadedTasks& threadedTasks() { return m_tasks; }

    // Runs the message loop until the last window has been unloaded; returns the exit code.
    int run();
    // Handles one message of the loop: F5, the dialog keys of the window it is meant for, or its
    // window procedure.
    static void deliver(MSG& message);

    // For the windows.
    PlaceIcons& icons() { return m_icons; }
    // The window whose event is running owns the message boxes the event raises.
    void eventStarted(HWND window);
    void eventEnded();
    void windowUnloaded();
    void windowLoaded() { ++m_loadedWindows; }

private:
    void registerWindowClass();
    void createPostWindow();

    std::unique_ptr<Volumes> m_systemVolumes;
    std::unique_ptr<Win32MessageBox> m_systemMessageBox;
    const Volumes& m_volumes;
    MessageBox& m_messageBox;
    Win32MessageBox* m_ownedBoxes; // the message box that takes owners, if the system's
    Dispatcher m_dispatcher;
    Win32TaskWaiter m_waiter{m_dispatcher};
    ThreadedTasks m_tasks{m_waiter};
    PlaceIcons m_icons;
    int m_loadedWindows = 0;
    bool m_running = false;
    // A message-only window of the window thread, whose messages carry the posted work.
    HWND m_postWindow = nullptr;
};

// The class name of the toolkit's top-level windows.
inline constexpr wchar_t formWindowClass[] = L"SorvaneForm";

} // namespace sorvane
