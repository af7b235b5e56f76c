#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sorvane::test {

// One entry of a folder a test builds: a file, a folder, a link (to a file, to a folder, or to
// nothing) or a named pipe.
struct FolderEntry
{
    enum Kind { File, Folder, LinkToFile, LinkToFolder, BrokenLink, Pipe };

    std::string name;
    Kind kind = File;
};

// Makes the entries inside the folder, each named in UTF-8; links lead to a file or folder of their
// own beside them. Windows tests make files and folders only.
void makeEntries(const std::filesystem::path& folder, const std::vector<FolderEntry>& entries);

} // namespace sorvane::test
