/*
 * Sets up Main over one drive that holds a small music folder, and works its windows by posting
 * input to the thread's own queue. The constructor makes the folders, the drive and the working
 * folder before Main, which is loaded from them. A key press returns once the queue is empty
 * again, while a posted click waits for the next delivery.
 */
#include "tests/toolkit/win32/win32_main_under_test.h"

namespace sorvane::test {

void HoldableTasks::runTask(const TaskDescription& description,
                            std::function<void(TaskProgress&)> work)
{
    // The task takes its own copy of the gate, so letting go can reset m_gate while tasks still
    // wait at it.
    m_tasks.run(description, [gate = m_gate, work = std::move(work)](TaskProgress& progress) {
        if (gate)
            gate->pass();
        work(progress);
    });
}

void deliverWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        Win32Toolkit::deliver(message);
}

void press(UINT key)
{
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    // Bits 30 and 31 say that the key was down before and is now released.
    PostMessageW(focus, WM_KEYUP, key, 1u | (3u << 30));
    deliverWaitingMessages();
}

void postClick(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(window, WM_LBUTTONUP, 0, middle);
}

std::wstring windowText(HWND window)
{
    // One more for the terminating null, which the resize to the copied length drops.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

Win32Main::Win32Main(bool systemBoxes)
    : toolkit(volumes, systemBoxes ? static_cast<MessageBox&>(this->systemBoxes) : messageBox)
{
    music = folder.makeFolder(L"Music");
    folder.write(L"Music\\01 One.mp3", "ID3");
    folder.makeFolder(L"Music\\Live");
    folder.write(L"Music\\Live\\02 Two.mp3", "ID3");
    const NativeString root = folder.native().substr(0, 3);
    volumes.add(root, L"c:");
    volumes.setWorkingFolder(music);
    main = std::make_unique<Main>(toolkit);
    main->show();
    deliverWaitingMessages();
}

} // namespace sorvane::test
