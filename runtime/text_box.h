#pragma once

#include "system/native_string.h"

namespace sorvane {

// A one-line text box the user edits freely. Its text is native, encoded the way the system
// encodes file names, since the program uses it as one.
class TextBox
{
public:
    virtual ~TextBox() = default;
    virtual NativeString Text() const = 0;
    virtual void setText(const NativeString& text) = 0;
};

} // namespace sorvane
