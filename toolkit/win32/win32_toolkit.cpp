/*
 * Runs the window thread: registers the form class, hands window messages to Win32Window objects
 * and carries posted work to the thread's message loop. run() passes each message to deliver(),
 * which takes F5 and dialog keys first and dispatches the rest to formProcedure or postProcedure.
 * Win32Window's modal loop calls deliver() too, so keys and posted work behave the same there.
 * Windows report loading and unloading, and the count of them ends run() when it reaches zero.
 */
#include "toolkit/win32/win32_toolkit.h"

#include "system/volumes.h"
#include "toolkit/win32/win32_message_box.h"
#include "toolkit/win32/win32_window.h"
#include "toolkit/win32/window_class.h"

#include <exception>
#include <functional>
#include <memory>

namespace sorvane {

namespace {

constexpr UINT readAfreshMessage = WM_APP + 1;
// Its lParam owns the posted work, a std::function<void()>.
constexpr UINT postedWorkMessage = WM_APP + 2;
constexpr wchar_t postWindowClass[] = L"SorvanePosted";

using PostedWork = std::function<void()>;

LRESULT CALLBACK postProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message != postedWorkMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    // Takes back the ownership that post() gave up, so the work is freed once it has run.
    const std::unique_ptr<PostedWork> work(reinterpret_cast<PostedWork*>(lParam));
    (*work)();
    return 0;
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // The window's object arrives as CreateWindowExW's last argument; messages sent before this
    // one find no pointer and get default handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    // No failure may cross into the system's code that called this procedure: the event
    // procedures' own were shown by the dispatcher already, and one met outside them is shown
    // as theirs are.
    try {
        LRESULT result = 0;
        if (message == readAfreshMessage) {
            form->readAfresh();
            return 0;
        }
        if (form->handle(message, wParam, lParam, result))
            return result;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        form->runEvent([&failure] { std::rethrow_exception(failure); });
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool isForm(HWND window)
{
    // "SorvaneForm" fits easily; a longer class name is cut to 31 characters and still cannot
    // match.
    wchar_t name[32];
    return window && GetClassNameW(window, name, 32) && lstrcmpW(name, formWindowClass) == 0;
}

} // namespace

Win32Toolkit::Win32Toolkit()
    : m_systemVolumes(systemVolumes()), m_systemMessageBox(std::make_unique<Win32MessageBox>()),
      m_volumes(*m_systemVolumes), m_messageBox(*m_systemMessageBox),
      m_ownedBoxes(m_systemMessageBox.get()), m_dispatcher(m_messageBox)
{
    registerWindowClass();
    createPostWindow();
}

Win32Toolkit::Win32Toolkit(const Volumes& volumes, MessageBox& messageBox)
    : m_volumes(volumes), m_messageBox(messageBox),
      m_ownedBoxes(dynamic_cast<Win32MessageBox*>(&messageBox)), m_dispatcher(m_messageBox)
{
    registerWindowClass();
    createPostWindow();
}

Win32Toolkit::~Win32Toolkit()
{
    // Work still waiting is dropped without running.
    MSG message;
    // Must precede DestroyWindow: the queued messages hold the only pointers to their work.
    while (PeekMessageW(&message, m_postWindow, postedWorkMessage, postedWorkMessage, PM_REMOVE))
        delete reinterpret_cast<PostedWork*>(message.lParam);
    DestroyWindow(m_postWindow);
}

void Win32Toolkit::createPostWindow()
{
    sorvane::registerWindowClass(postWindowClass, postProcedure);
    // Work is dispatched by window, so whichever loop is running on this thread delivers it, a
    // modal one included.
    m_postWindow = CreateWindowExW(0, postWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
}

void Win32Toolkit::post(std::function<void()> work)
{
    auto posted = std::make_unique<PostedWork>(std::move(work));
    // Ownership passes to the queue only once the post succeeds; otherwise the work is freed here.
    if (PostMessageW(m_postWindow, postedWorkMessage, 0, reinterpret_cast<LPARAM>(posted.get())))
        posted.release();
}

void Win32Toolkit::registerWindowClass()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    sorvane::registerWindowClass(formWindowClass, formProcedure, GetSysColorBrush(COLOR_BTNFACE));
}

std::unique_ptr<Window> Win32Toolkit::loadWindow(const FormLayout& layout)
{
    return std::make_unique<Win32Window>(layout, *this, m_volumes);
}

void Win32Toolkit::eventStarted(HWND window)
{
    if (m_ownedBoxes)
        m_ownedBoxes->pushOwner(window);
}

void Win32Toolkit::eventEnded()
{
    if (m_ownedBoxes)
        m_ownedBoxes->popOwner();
}

void Win32Toolkit::windowUnloaded()
{
    // With two windows loaded, the first to go leaves 1 and the loop runs on; the second leaves 0
    // and ends it.
    if (--m_loadedWindows == 0 && m_running)
        PostQuitMessage(0);
}

int Win32Toolkit::run()
{
    // Without a window nothing would later post the quit message, and the loop would wait forever.
    if (m_loadedWindows == 0)
        return 0;
    m_running = true;
    MSG message;
    int got;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0)
        deliver(message);
    m_running = false;
    // GetMessageW gives 0 for the quit message, which carries the exit code, and -1 for an error,
    // returned as 1.
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}

void Win32Toolkit::deliver(MSG& message)
{
    HWND form = GetAncestor(message.hwnd, GA_ROOT);
    if (isForm(form)) {
        // The usual key for reading what a window shows afresh, from wherever the focus is.
        if (message.message == WM_KEYDOWN && message.wParam == VK_F5) {
            PostMessageW(form, readAfreshMessage, 0, 0);
            return;
        }
        // IsDialogMessageW dispatches what it handles, so going on would deliver the message
        // twice.
        if (IsDialogMessageW(form, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace sorvane
