#pragma once

#include <string>

namespace sorvane::bench {

// Runs the command line in /bin/sh and waits for it, as the reference a shell user would type;
// throws std::runtime_error when it cannot start or does not succeed.
void runShellCommand(const std::string& command);

} // namespace sorvane::bench
