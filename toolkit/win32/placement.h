#pragma once

#include "system/windows_api.h"

namespace sorvane {

// The work area of the monitor that holds the window (the primary one for none): the screen less
// the taskbar.
RECT workAreaOf(HWND window);

// Moves the window so that its centre is the area's, kept within the work area of the monitor
// that holds the reference window, its caption above all.
void centreWindow(HWND window, const RECT& around, HWND reference);

} // namespace sorvane
