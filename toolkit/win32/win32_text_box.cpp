/*
 * Wraps an edit control made at construction, reading and writing its text straight through the
 * window, with no copy kept here.
 */
#include "toolkit/win32/win32_text_box.h"

namespace sorvane {

Win32TextBox::Win32TextBox(const NativeString& text, bool centred, const ControlPlace& place)
{
    m_handle =
        createChild(WC_EDITW, text.c_str(), WS_TABSTOP | ES_AUTOHSCROLL | (centred ? ES_CENTER : 0),
                    WS_EX_CLIENTEDGE, place);
}

NativeString Win32TextBox::Text() const
{
    const int length = GetWindowTextLengthW(m_handle);
    // One extra place for the terminator: "abc" needs four, then shrinks to the three copied, or
    // to empty when nothing was.
    NativeString text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(m_handle, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

void Win32TextBox::setText(const NativeString& text)
{
    SetWindowTextW(m_handle, text.c_str());
}

} // namespace sorvane
