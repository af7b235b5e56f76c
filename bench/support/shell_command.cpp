/*
 * Hands the command to /bin/sh through posix_spawn and turns each failed step into an exception.
 */
#include "bench/support/shell_command.h"

#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace sorvane::bench {

void runShellCommand(const std::string& command)
{
    const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(arguments), environ) !=
        0)
        throw std::runtime_error("cannot start the shell");
    int status = 0;
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("failed: " + command);
}

} // namespace sorvane::bench
