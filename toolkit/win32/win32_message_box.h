#pragma once

#include "system/message_box.h"
#include "system/windows_api.h"

#include <vector>

namespace sorvane {

// The system's message box, owned by the window whose event raised it: that window takes no
// input until the box is dismissed, and the box opens over it, never over whichever window
// happens to be active.
class Win32MessageBox : public MessageBox
{
public:
    int show(const std::string& text, int buttons, const std::string& title) override;

    // Boxes are owned by the window whose event runs; owners nest with the events.
    void pushOwner(HWND window) { m_owners.push_back(window); }
    void popOwner() { m_owners.pop_back(); }

private:
    HWND owner() const { return m_owners.empty() ? nullptr : m_owners.back(); }

    std::vector<HWND> m_owners;
};

} // namespace sorvane
