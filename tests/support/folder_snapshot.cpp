/*
 * Walks a folder into a sorted map of paths and contents, and prints such a map as text.
 */
#include "tests/support/folder_snapshot.h"

#include "tests/support/temporary_folder.h"

namespace sorvane::test {

FolderSnapshot snapshotFolder(const std::filesystem::path& folder)
{
    FolderSnapshot snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // For the folder /t/a, the entry /t/a/b/c.txt gets the key "b/c.txt", wherever the folder
        // itself lies.
        const std::string relative =
            displayText(entry.path().lexically_relative(folder).generic_string<NativeChar>());
        snapshot[relative] = entry.is_directory() ? "<folder>" : readFile(entry.path());
    }
    return snapshot;
}

std::string describe(const FolderSnapshot& snapshot)
{
    std::string text;
    for (const auto& [path, content] : snapshot)
        text += path + " = " + content + "\n";
    return text;
}

} // namespace sorvane::test
