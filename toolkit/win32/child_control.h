#pragma once

#include "system/windows_api.h"

#include <functional>

namespace sorvane {

class UserEvents;

// A control window of a form. Its notifications arrive at the form's window, which hands them on
// to the control they came from.
class ChildControl
{
public:
    virtual ~ChildControl() = default;

    HWND handle() const { return m_handle; }

    // A WM_COMMAND notification code from the control.
    virtual void notified(WORD) {}
    // An owner-drawn control's item.
    virtual void drawItem(const DRAWITEMSTRUCT&) {}
    // The control is drawn at a new DPI with a new font, its height in pixels at that DPI.
    virtual void applyDpi(UINT /*dpi*/, int /*height*/) {}

protected:
    ChildControl() = default;
    ChildControl(const ChildControl&) = delete;
    ChildControl& operator=(const ChildControl&) = delete;

    HWND m_handle = nullptr;
};

// Runs the event procedure of a user's event on a form's controls: through the dispatcher, under
// one snapshot of the drives, with message boxes owned by the form.
using EventRunner = std::function<void(const std::function<void()>& procedure)>;

// Creates a control window as a child of the form; its place is set once the form is laid out.
HWND createChild(const wchar_t* className, const wchar_t* text, DWORD style, DWORD extendedStyle,
                 HWND form, int id);

// Where a form's control is made: its id, its rectangle in the form's client area at the form's
// DPI, and its font.
struct ControlPlace
{
    HWND form;
    int id;
    RECT rect;
    HFONT font;
    UINT dpi;
};

// Creates a control window as a child of the form at its final place and gives it its font
// before anything draws it, so that it is neither moved nor drawn again once the form shows.
HWND createChild(const wchar_t* className, const wchar_t* text, DWORD style, DWORD extendedStyle,
                 const ControlPlace& place);

} // namespace sorvane
