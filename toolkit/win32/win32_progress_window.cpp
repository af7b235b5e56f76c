/*
 * Builds and runs a modeless dialog that follows a running task. The constructor creates the frame
 * and its children, lays them out, fills them in and only then shows the window; after that a
 * timer calls refresh(), which reads the task's progress through m_task. Messages reach handle()
 * through the static procedure, which finds the object in the window's user data. A cancel request
 * only calls m_cancel and neither hides nor destroys the window. The creating thread must keep
 * dispatching messages, or the timer and Cancel stop working.
 */
#include "toolkit/win32/win32_progress_window.h"

#include "runtime/dispatcher.h"
#include "runtime/task_waiter.h"
#include "system/native_string.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/placement.h"
#include "toolkit/win32/window_class.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

namespace sorvane {

namespace {

// Both styles serve twice, to create the window and in layOut() to work out its outer size, so the
// frame reckoned with is the frame it has.
constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD extendedStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int textId = 100;
constexpr int countId = 101;
constexpr int barId = 102;
constexpr UINT_PTR refreshTimer = 1;
constexpr UINT refreshInterval = 100; // milliseconds
// The bar's range is the same for every task; refresh() scales the file count to it.
constexpr int barRange = 1000;

// The dialog's measures in pixels at 96 DPI.
constexpr int margin = 11;
constexpr int gap = 7;
constexpr int contentWidth = 320;
constexpr int barHeight = 15;
constexpr int buttonWidth = 75;
constexpr int buttonHeight = 23;

// The height of a line of text in the font.
int lineHeight(HWND window, HFONT font)
{
    const HDC context = GetDC(window);
    const HGDIOBJ previous = SelectObject(context, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    // The earlier font goes back before the context is released, since a font must not be deleted
    // while it is selected into one.
    SelectObject(context, previous);
    ReleaseDC(window, context);
    return metrics.tmHeight;
}

} // namespace

Win32ProgressWindow::Win32ProgressWindow(RunningTask& task, HWND owner,
                                         std::function<void()> cancel, Dispatcher& dispatcher)
    : m_task(&task), m_cancel(std::move(cancel)), m_dispatcher(dispatcher)
{
    registerWindowClass(progressWindowClass, procedure, GetSysColorBrush(COLOR_BTNFACE));
    const NativeString caption = nativeText(task.description().caption);
    // Without an owner, as while the program starts, it has a taskbar button of its own.
    m_window = CreateWindowExW(extendedStyle | (owner ? 0 : WS_EX_APPWINDOW), progressWindowClass,
                               caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner,
                               nullptr, GetModuleHandleW(nullptr), this);
    if (!m_window)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot create the progress window");
    try {
        const NativeString text = nativeText(task.description().text);
        // A long path loses its middle, never the folder's own name.
        m_text = createChild(WC_STATICW, text.c_str(), SS_NOPREFIX | SS_PATHELLIPSIS, 0, m_window,
                             textId);
        m_count = createChild(WC_STATICW, L"", SS_NOPREFIX, 0, m_window, countId);
        m_bar = createChild(PROGRESS_CLASSW, L"", 0, 0, m_window, barId);
        m_cancelButton = createChild(WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
                                     m_window, IDCANCEL);
        // The range has to be set before the first refresh() sends a position, or the bar would
        // cut it to its default range of 0 to 100.
        SendMessageW(m_bar, PBM_SETRANGE32, 0, barRange);
        layOut(windowDpi(m_window));
        refresh();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the window is destroyed
        // here, and its children go with it.
        DestroyWindow(m_window);
        throw;
    }
    // The work area serves when there is no owner, and also stays in place if the owner's
    // rectangle cannot be read.
    RECT around = workAreaOf(owner);
    if (owner)
        GetWindowRect(owner, &around);
    centreWindow(m_window, around, owner ? owner : m_window);
    ShowWindow(m_window, SW_SHOW);
    // Paints at once instead of waiting for the message loop to get round to it.
    UpdateWindow(m_window);
    SetTimer(m_window, refreshTimer, refreshInterval, nullptr);
}

Win32ProgressWindow::~Win32ProgressWindow()
{
    if (m_window)
        DestroyWindow(m_window);
}

void Win32ProgressWindow::layOut(UINT dpi)
{
    FontHandle font = createMessageFont(dpi);
    // The children get the new font before m_font lets go of the old one, so none is left drawing
    // with a font no longer held.
    for (const HWND child : {m_text, m_count, m_cancelButton})
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    m_font = std::move(font);

    const auto pixels = [dpi](int designed) { return scaledPixels(designed, dpi); };
    const int line = lineHeight(m_window, m_font.get());
    const int left = pixels(margin);
    const int width = pixels(contentWidth);
    int top = pixels(margin);
    // Stacks the children downwards: each call puts one at the current top, then moves top past it
    // and the space below it.
    const auto place = [&](HWND child, int x, int childWidth, int height, int below) {
        SetWindowPos(child, nullptr, x, top, childWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
        top += height + below;
    };
    place(m_text, left, width, line, pixels(gap));
    place(m_count, left, width, line, pixels(gap));
    // The bar keeps its room while it is hidden, so the window never changes its size.
    place(m_bar, left, width, pixels(barHeight), pixels(margin));
    place(m_cancelButton, left + width - pixels(buttonWidth), pixels(buttonWidth),
          pixels(buttonHeight), pixels(margin));
    // At 96 DPI the client area is 11 + 320 + 11 = 342 pixels wide and 85 pixels plus two text
    // lines high, and the button starts at 11 + 320 - 75 = 256.
    const SIZE outer =
        windowSizeForClient({left + width + pixels(margin), top}, style, extendedStyle, dpi);
    SetWindowPos(m_window, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_window, nullptr, TRUE);
}

// The window does not own the task, so the caller passes null before the task goes away; refresh()
// then does nothing and the last texts stay.
void Win32ProgressWindow::setTask(RunningTask* task)
{
    m_task = task;
    if (!task)
        return;
    SetWindowTextW(m_window, nativeText(task->description().caption).c_str());
    SetWindowTextW(m_text, nativeText(task->description().text).c_str());
    refresh();
}

void Win32ProgressWindow::refresh()
{
    if (!m_task)
        return;
    const TaskProgress& progress = m_task->progress();
    const std::size_t done = progress.done();
    const std::size_t total = progress.total();
    std::wstring count = std::to_wstring(done);
    // A total of zero means the number of files is not known yet, so there is no fraction to show
    // and nothing is divided by it. With 250 of 400 files done, the bar stands at 250 * 1000 / 400
    // = 625.
    if (total > 0) {
        count += L" of " + std::to_wstring(total) + L" files";
        SendMessageW(m_bar, PBM_SETPOS, std::min(done, total) * barRange / total, 0);
    } else {
        count += L" files read so far";
    }
    SetWindowTextW(m_count, count.c_str());
    ShowWindow(m_bar, total > 0 ? SW_SHOWNA : SW_HIDE);
    const bool cancellable = !progress.pastPointOfNoReturn();
    // The focus leaves the button before it is disabled, since a disabled window that keeps the
    // focus gets no keyboard input.
    if (!cancellable && GetFocus() == m_cancelButton)
        SetFocus(m_window);
    EnableWindow(m_cancelButton, cancellable);
}

LRESULT CALLBACK Win32ProgressWindow::procedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) noexcept
{
    // The object's pointer comes with this message. Any message sent earlier finds no object and
    // gets the default handling below.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* progress =
        reinterpret_cast<Win32ProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!progress)
        return DefWindowProcW(window, message, wParam, lParam);
    // No failure may cross into the system's code that called this procedure: it is shown as an
    // event procedure's is.
    try {
        LRESULT result = 0;
        if (progress->handle(message, wParam, lParam, result))
            return result;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // The failure is thrown again inside run(), so that the dispatcher meets it as it would
        // one from an event procedure.
        progress->m_dispatcher.run([&failure] { std::rethrow_exception(failure); });
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Win32ProgressWindow::handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND:
        // The button, or Esc through the dialog keys.
        if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED)
            m_cancel();
        return true;
    case WM_CLOSE:
        // Stays open until the waiting ends, so that a refused cancel leaves it showing.
        m_cancel();
        // Counting the message as handled keeps DefWindowProcW from destroying the window.
        return true;
    // IsDialogMessageW asks this to learn which button Enter presses; the window is no system
    // dialog, so it answers for itself.
    case DM_GETDEFID:
        result = MAKELRESULT(IDCANCEL, DC_HASDEFID);
        return true;
    case WM_TIMER:
        if (wParam == refreshTimer)
            refresh();
        return true;
    case WM_SETCURSOR:
        // Over the frame the default handling chooses the pointer, such as the arrow on the
        // caption.
        if (LOWORD(lParam) != HTCLIENT)
            return false;
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        result = TRUE;
        return true;
    // Coming back to the window puts the focus on Cancel, or on the window itself once the button
    // is disabled.
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(IsWindowEnabled(m_cancelButton) ? m_cancelButton : m_window);
        return true;
    // layOut() has already sized the window from its own measures, so only the position is taken
    // from the suggested rectangle.
    case WM_DPICHANGED: {
        layOut(HIWORD(wParam));
        const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_window, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    // The window can also go without the destructor, as when its owner is destroyed. Clearing both
    // links keeps the destructor from destroying it again and later messages from reaching this
    // object.
    case WM_NCDESTROY:
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        m_window = nullptr;
        return false;
    default:
        return false;
    }
}

} // namespace sorvane
