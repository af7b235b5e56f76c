/*
 * Loads the form that aboutLayout() describes and has its button unload it, which lets showModal
 * return.
 */
#include "ui/about.h"

#include "runtime/command_button.h"
#include "runtime/toolkit.h"
#include "runtime/window.h"
#include "ui/about_layout.h"

namespace sorvane {

// m_window is declared before Command1, so the window exists when the button is looked up.
About::About(Toolkit& toolkit)
    : m_window(toolkit.loadWindow(aboutLayout())), Command1(m_window->commandButton("Command1"))
{
    Command1.setClickHandler([this] { Command1_Click(); });
}

About::~About() = default;

void About::showModal(const Window& owner)
{
    m_window->showModal(owner);
}

void About::Command1_Click()
{
    m_window->unload();
}

} // namespace sorvane
