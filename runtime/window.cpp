/*
 * Finds a window's controls by name, with one map for each class, so a name registered under
 * another class counts as missing and throws.
 */
#include "runtime/window.h"

#include <stdexcept>

namespace sorvane {

namespace {

template <typename Control>
Control& lookUp(const std::map<std::string, Control*>& controls, const std::string& name)
{
    const auto found = controls.find(name);
    if (found == controls.end())
        throw std::logic_error("The window has no control " + name + " of that class.");
    // The maps hold plain pointers, so the reference is good only while the toolkit keeps the
    // control.
    return *found->second;
}

} // namespace

DriveListBox& Window::driveListBox(const std::string& name) const
{
    return lookUp(m_drives, name);
}
DirListBox& Window::dirListBox(const std::string& name) const
{
    return lookUp(m_dirs, name);
}
FileListBox& Window::fileListBox(const std::string& name) const
{
    return lookUp(m_files, name);
}
TextBox& Window::textBox(const std::string& name) const
{
    return lookUp(m_texts, name);
}
CommandButton& Window::commandButton(const std::string& name) const
{
    return lookUp(m_buttons, name);
}

} // namespace sorvane
