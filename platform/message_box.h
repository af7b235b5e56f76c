#pragma once

#include <string>

namespace sorvane {

// The platform's modal message box. The buttons value combines one button set with one icon,
// as the window code passes it; the result is the button pressed.
class MessageBox
{
public:
    static constexpr int OkOnly = 0;
    static constexpr int Critical = 16;
    static constexpr int Information = 64;

    static constexpr int ResultOk = 1;

    virtual ~MessageBox() = default;
    virtual int show(const std::string& text, int buttons, const std::string& title) = 0;
};

} // namespace sorvane
