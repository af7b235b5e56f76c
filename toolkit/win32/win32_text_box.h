#pragma once

#include "runtime/text_box.h"
#include "toolkit/win32/child_control.h"

namespace sorvane {

// A one-line edit control; its text is UTF-16, as Windows names files.
class Win32TextBox : public TextBox, public ChildControl
{
public:
    Win32TextBox(const NativeString& text, bool centred, const ControlPlace& place);

    NativeString Text() const override;
    void setText(const NativeString& text) override;
};

} // namespace sorvane
