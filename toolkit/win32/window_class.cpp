/*
 * Fills in a Win32 window class owned by the running executable's module and registers it,
 * throwing std::system_error when that fails.
 */
#include "toolkit/win32/window_class.h"

#include "system/native_string.h"

#include <system_error>

namespace sorvane {

void registerWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    // A second registration of the same name ends here quietly, and the class keeps its first
    // procedure and background.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot register the window class " + displayText(name));
}

} // namespace sorvane
