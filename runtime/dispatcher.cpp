#include "runtime/dispatcher.h"

#include "system/message_box.h"
#include "system/task_progress.h"

#include <cstdio>
#include <exception>

namespace sorvane {

void Dispatcher::run(const std::function<void()>& procedure) noexcept
{
    std::string failure;
    try {
        procedure();
        return;
    } catch (const TaskCancelled&) {
        // The user stopped it; nothing is wrong.
        return;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "An unexpected failure stopped the command.";
    }
    report(failure);
}

void Dispatcher::report(const std::string& failure) noexcept
{
    try {
        m_messageBox.show(failure, MessageBox::OkOnly | MessageBox::Critical, "Sorvane");
    } catch (...) {
        // No box can be shown: the failure goes to standard error, which a terminal or the
        // session's log keeps, and the program still carries on.
        std::fprintf(stderr, "sorvane: %s\n", failure.c_str());
    }
}

} // namespace sorvane
