/*
 * Makes the windows behind a form's controls as visible children of the form, each id passed in
 * the menu parameter, where a child window keeps it. One overload leaves the window without size
 * until layout, the other applies place and font at once. Both throw std::system_error when
 * creation fails, so a returned handle is never null.
 */
#include "toolkit/win32/child_control.h"

#include <system_error>

namespace sorvane {

HWND createChild(const wchar_t* className, const wchar_t* text, DWORD style, DWORD extendedStyle,
                 HWND form, int id)
{
    const HWND child = CreateWindowExW(
        extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!child)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot create a control");
    return child;
}

HWND createChild(const wchar_t* className, const wchar_t* text, DWORD style, DWORD extendedStyle,
                 const ControlPlace& place)
{
    const RECT& rect = place.rect;
    // The rectangle holds edges, the call wants a size: left 10 and right 110 give a width of 100.
    const HWND child =
        CreateWindowExW(extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                        rect.top, rect.right - rect.left, rect.bottom - rect.top, place.form,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)),
                        GetModuleHandleW(nullptr), nullptr);
    if (!child)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot create a control");
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(place.font), FALSE);
    return child;
}

} // namespace sorvane
