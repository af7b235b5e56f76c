#pragma once

#include <functional>
#include <string>

namespace sorvane {

class MessageBox;

// Runs the event procedure for one user event. A failure escaping it is shown in an error box
// (on standard error when even the box fails) and the program carries on; nothing else in the
// program catches failures. A task the user cancelled ends the procedure without a box.
class Dispatcher
{
public:
    explicit Dispatcher(MessageBox& messageBox) : m_messageBox(messageBox) {}

    void run(const std::function<void()>& procedure) noexcept;
    // Shows a failure the program met outside any event procedure, as run() shows one.
    void report(const std::string& failure) noexcept;

private:
    MessageBox& m_messageBox;
};

} // namespace sorvane
