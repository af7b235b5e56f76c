#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace sorvane::test {

// Runs the body in a forked child that meets file permissions as any user does: as root, the
// child first becomes nobody (65534) for good. Returns the text the body returned; a body that
// throws or a child that cannot drop its privileges gives a text saying so, which no test expects.
std::string runUnprivileged(const std::function<std::string()>& body);

// Lets every user pass through and read the folder, so that an unprivileged child reaches the
// folders inside it (a fresh temporary folder is open to its owner only).
void openToEveryone(const std::filesystem::path& folder);

// Takes every permission off the folder: nobody but root may list or enter it.
void closeToEveryone(const std::filesystem::path& folder);

} // namespace sorvane::test
