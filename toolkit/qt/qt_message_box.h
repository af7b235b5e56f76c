#pragma once

#include "system/message_box.h"

namespace sorvane {

// The message box shown with QMessageBox, modal to the whole program, over the active window or,
// when none is active, over the program's window.
class QtMessageBox : public MessageBox
{
public:
    int show(const std::string& text, int buttons, const std::string& title) override;
};

} // namespace sorvane
