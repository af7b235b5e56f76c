#pragma once

#include <filesystem>

namespace sorvane::test {

// Lets every user pass through and read the folder, so that an unprivileged child reaches the
// folders inside it (a fresh temporary folder is open to its owner only).
void openToEveryone(const std::filesystem::path& folder);

// Takes every permission off the folder: nobody but root may list or enter it.
void closeToEveryone(const std::filesystem::path& folder);

} // namespace sorvane::test
