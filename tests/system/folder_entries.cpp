/*
 * Fills a folder with the files, folders, links and pipes a test lists, one after another in the
 * order given. What the links lead to is kept in ".link-targets" inside the same folder, so that
 * name appears as one more entry once a list holds a working link.
 */
#include "tests/system/folder_entries.h"

#include "system/native_string.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <stdexcept>
#else
#include <sys/stat.h>
#endif

namespace sorvane::test {

void makeEntries(const std::filesystem::path& folder, const std::vector<FolderEntry>& entries)
{
    namespace fs = std::filesystem;
    const fs::path targets = folder / ".link-targets";
    for (const FolderEntry& entry : entries) {
        const fs::path path = folder / nativeText(entry.name);
        switch (entry.kind) {
        case FolderEntry::File:
            std::ofstream(path) << "x";
            break;
        case FolderEntry::Folder:
            fs::create_directory(path);
            break;
#ifdef _WIN32
        // The entries listed before this one have already been made when the exception leaves.
        case FolderEntry::LinkToFile:
        case FolderEntry::LinkToFolder:
        case FolderEntry::BrokenLink:
        case FolderEntry::Pipe:
            throw std::logic_error("no links or pipes in a Windows test's folder");
#else
        case FolderEntry::LinkToFile:
            // Does nothing if an earlier link has made the folder already.
            fs::create_directories(targets);
            std::ofstream(targets / entry.name) << "x";
            fs::create_symlink(targets / entry.name, path);
            break;
        case FolderEntry::LinkToFolder:
            fs::create_directories(targets / entry.name);
            fs::create_directory_symlink(targets / entry.name, path);
            break;
        case FolderEntry::BrokenLink:
            // The link stays broken only as long as no entry is itself named "nothing-here".
            fs::create_symlink(folder / "nothing-here", path);
            break;
        case FolderEntry::Pipe:
            if (mkfifo(path.c_str(), 0600) != 0)
                throw std::system_error(errno, std::system_category(), "mkfifo");
            break;
#endif
        }
    }
}

} // namespace sorvane::test
