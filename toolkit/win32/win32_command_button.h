#pragma once

#include "runtime/command_button.h"
#include "toolkit/win32/child_control.h"

namespace sorvane {

// A push button; a click, Enter while it is the default or has the focus, and Esc when it is the
// cancel button all press it.
class Win32CommandButton : public CommandButton, public ChildControl
{
public:
    Win32CommandButton(const wchar_t* caption, bool isDefault, EventRunner events,
                       const ControlPlace& place);

    void notified(WORD code) override;
    void press()
    {
        m_events([this] { click(); });
    }

private:
    EventRunner m_events;
};

} // namespace sorvane
