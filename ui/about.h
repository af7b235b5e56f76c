#pragma once

#include <memory>

namespace sorvane {

class CommandButton;
class Toolkit;
class Window;

// The modal About window: the program's picture, a credit paragraph and OK.
class About
{
public:
    explicit About(Toolkit& toolkit);
    ~About();
    About(const About&) = delete;
    About& operator=(const About&) = delete;

    // Returns once the window has been unloaded.
    void showModal(const Window& owner);
    Window& window() const { return *m_window; }

    void Command1_Click();

private:
    std::unique_ptr<Window> m_window;
    CommandButton& Command1;
};

} // namespace sorvane
