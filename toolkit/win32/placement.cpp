/*
 * Places a window centred on an area but inside the usable part of a reference window's monitor,
 * moving it without resizing, restacking or activating it.
 */
#include "toolkit/win32/placement.h"

#include <algorithm>

namespace sorvane {

RECT workAreaOf(HWND window)
{
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &screen);
    return screen.rcWork;
}

void centreWindow(HWND window, const RECT& around, HWND reference)
{
    RECT frame;
    GetWindowRect(window, &frame);
    const RECT work = workAreaOf(reference);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    // The outer max wins when the window is too wide: in a work area from 0 to 1000, a width of
    // 1200 gives min(..., -200), then 0.
    const LONG left =
        std::max(work.left, std::min((around.left + around.right - width) / 2, work.right - width));
    const LONG top = std::max(
        work.top, std::min((around.top + around.bottom - height) / 2, work.bottom - height));
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace sorvane
