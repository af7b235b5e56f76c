#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace sorvane::test {

// Everything beneath a folder: each entry's path relative to it, with "/" between its parts, with
// a file's content or "<folder>" for a folder. Two snapshots are equal when nothing was created,
// changed or removed.
using FolderSnapshot = std::map<std::string, std::string>;

FolderSnapshot snapshotFolder(const std::filesystem::path& folder);

// One line per entry, for a test's failure message.
std::string describe(const FolderSnapshot& snapshot);

} // namespace sorvane::test
