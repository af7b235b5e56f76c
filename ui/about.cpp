#include "about.h"

#include "about_layout.h"
#include "command_button.h"
#include "toolkit.h"
#include "window.h"

namespace sorvane {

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
