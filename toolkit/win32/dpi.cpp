/*
 * Answers questions of DPI, font and frame size for one window's DPI, whatever the Windows
 * release. Each per-monitor function is looked up by name in user32 once, at first use, and kept
 * in a static; where it is absent, the older system-wide call serves instead. Linking to these
 * functions directly would keep the program from starting on systems without them.
 */
#include "toolkit/win32/dpi.h"

#include "toolkit/win32/library_function.h"

namespace sorvane {

namespace {

// The per-monitor functions came with Windows 10; on earlier systems the system's DPI serves.
template <typename Function> Function userFunction(const char* name)
{
    return libraryFunction<Function>(GetModuleHandleW(L"user32.dll"), name);
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

} // namespace

UINT systemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen)
        ReleaseDC(nullptr, screen);
    // Without a screen context, or with a nonsensical answer, 96 is returned, so that callers can
    // divide by the result.
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

UINT windowDpi(HWND window)
{
    static const auto getDpiForWindow = userFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window) {
        // GetDpiForWindow gives 0 for an invalid window, which then gets the system's DPI.
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    }
    return systemDpi();
}

FontHandle createMessageFont(UINT dpi)
{
    static const auto forDpi =
        userFunction<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    // The system reads the size field to tell the structure's version and fails the call if it is
    // wrong.
    metrics.cbSize = sizeof metrics;
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        return FontHandle(CreateFontIndirectW(&metrics.lfMessageFont));
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return FontHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // These metrics are for the system's DPI and are rescaled from it: a height of -12 at 96
    // becomes -18 at 144.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(systemDpi()));
    return FontHandle(CreateFontIndirectW(&metrics.lfMessageFont));
}

SIZE windowSizeForClient(SIZE client, DWORD style, DWORD extendedStyle, UINT dpi)
{
    static const auto forDpi =
        userFunction<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    // The frame grows outwards from a client area at the origin, so left and top may turn
    // negative; only the differences give the size.
    RECT frame{0, 0, client.cx, client.cy};
    if (!forDpi || !forDpi(&frame, style, FALSE, extendedStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

int systemMetric(int index, UINT dpi)
{
    static const auto forDpi =
        userFunction<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    return forDpi ? forDpi(index, dpi) : GetSystemMetrics(index);
}

} // namespace sorvane
