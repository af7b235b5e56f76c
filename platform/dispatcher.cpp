#include "dispatcher.h"

#include "message_box.h"

#include <exception>

namespace sorvane {

void Dispatcher::run(const std::function<void()>& procedure) noexcept
{
    std::string failure;
    try {
        procedure();
        return;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "An unexpected failure stopped the command.";
    }
    try {
        m_messageBox.show(failure, MessageBox::OkOnly | MessageBox::Critical, "Sorvane");
    } catch (...) {
        // Nothing is left to tell the user with; the program still carries on.
    }
}

} // namespace sorvane
