/*
 * Creates a push button and turns its click notification into a press, run through the form's
 * event runner.
 */
#include "toolkit/win32/win32_command_button.h"

#include <utility>

namespace sorvane {

Win32CommandButton::Win32CommandButton(const wchar_t* caption, bool isDefault, EventRunner events,
                                       const ControlPlace& place)
    : m_events(std::move(events))
{
    m_handle = createChild(WC_BUTTONW, caption,
                           WS_TABSTOP | BS_NOTIFY | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                           0, place);
}

void Win32CommandButton::notified(WORD code)
{
    // BS_NOTIFY makes the button report focus changes and double clicks as well; these are
    // ignored.
    if (code == BN_CLICKED)
        press();
}

} // namespace sorvane
