#pragma once

#include "system/windows_api.h"
#include "toolkit/win32/gdi_handle.h"

namespace sorvane {

// The dots per inch a window is drawn at: its monitor's, for a program aware of each monitor;
// the system's on Windows before 10.
UINT windowDpi(HWND window);
UINT systemDpi();

// Twips (1440 to the inch) as pixels at a DPI.
inline int twipsToPixels(int twips, UINT dpi)
{
    return MulDiv(twips, static_cast<int>(dpi), 1440);
}

// Pixels of a 96-DPI design as pixels at a DPI.
inline int scaledPixels(int pixels, UINT dpi)
{
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

// The system's message font, the one dialogs use, at a DPI.
FontHandle createMessageFont(UINT dpi);

// The size of a window whose client area has the size given, with its style's frame at a DPI.
SIZE windowSizeForClient(SIZE client, DWORD style, DWORD extendedStyle, UINT dpi);

// A system metric (SM_CXSMICON ...) at a DPI.
int systemMetric(int index, UINT dpi);

} // namespace sorvane
