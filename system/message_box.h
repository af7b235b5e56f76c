#pragma once

#include <string>

namespace sorvane {

// The platform's modal message box. The buttons value combines one button set, one icon and the
// default button, as the window code passes it; the result is the button pressed.
class MessageBox
{
public:
    static constexpr int OkOnly = 0;
    static constexpr int YesNo = 4;
    static constexpr int Critical = 16;
    static constexpr int Question = 32;
    static constexpr int Information = 64;
    // The second button, rather than the first, is pressed by Enter.
    static constexpr int DefaultButton2 = 256;

    static constexpr int ResultOk = 1;
    static constexpr int ResultYes = 6;
    static constexpr int ResultNo = 7;

    virtual ~MessageBox() = default;
    virtual int show(const std::string& text, int buttons, const std::string& title) = 0;
};

} // namespace sorvane
