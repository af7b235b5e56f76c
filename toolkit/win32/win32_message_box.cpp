#include "toolkit/win32/win32_message_box.h"

#include "system/native_string.h"

namespace sorvane {

// The buttons value and the result are the system's own numbers: 0 OK, 4 Yes and No, 16 the
// error icon, 64 the information icon; 1 OK pressed, 6 Yes.
int Win32MessageBox::show(const std::string& text, int buttons, const std::string& title)
{
    const NativeString wideText = nativeText(text);
    const NativeString wideTitle = nativeText(title);
    const int pressed = MessageBoxW(owner(), wideText.c_str(), wideTitle.c_str(),
                                    static_cast<UINT>(buttons) | MB_SETFOREGROUND);
    return pressed == 0 ? ResultOk : pressed;
}

} // namespace sorvane
