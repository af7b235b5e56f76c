#include "system/error.h"
#include "system/file_names.h"
#include "system/listing.h"
#include "system/name_order.h"
#include "system/task_progress.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace sorvane {
namespace {

struct FolderCloser
{
    void operator()(DIR* folder) const { closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

bool isHidden(const char* name)
{
    return name[0] == '.';
}

// The folder itself and its parent, which no list shows as subfolders.
bool isSelfOrParent(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The type of an entry, following a link; stat only when the entry itself does not say.
template <typename WantedType>
bool entryIs(DIR* folder, const dirent& entry, unsigned char wantedEntryType, WantedType isWanted)
{
    if (entry.d_type == wantedEntryType)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    if (fstatat(dirfd(folder), entry.d_name, &status, 0) != 0)
        return false;
    return isWanted(status.st_mode);
}

// The names of a folder's entries that the filter keeps, sorted as people read them.
template <typename Filter>
std::vector<NativeString> listFolder(const NativeString& folderPath, Filter keep,
                                     TaskProgress* progress)
{
    const OpenFolder folder(opendir(folderPath.c_str()));
    if (!folder)
        throw std::system_error(lastSystemError());
    std::vector<NativeString> names;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (!entry) {
            if (errno != 0)
                throw std::system_error(lastSystemError());
            break;
        }
        if (progress)
            progress->step();
        if (!isSelfOrParent(entry->d_name) && keep(folder.get(), *entry))
            names.emplace_back(entry->d_name);
    }
    sortNames(names);
    return names;
}

} // namespace

std::vector<NativeString> listSubfolders(const NativeString& folder, HiddenFolders hidden,
                                         TaskProgress* progress)
{
    return listFolder(
        folder,
        [hidden](DIR* open, const dirent& entry) {
            return keepsAsSubfolder(isHidden(entry.d_name), hidden, [&] {
                return entryIs(open, entry, DT_DIR, [](mode_t mode) { return S_ISDIR(mode); });
            });
        },
        progress);
}

CandidateFiles listCandidateFiles(const NativeString& folder, const NativeString& pattern,
                                  TaskProgress* progress)
{
    return setApartUnlistable(listFolder(
        folder,
        [&pattern](DIR* open, const dirent& entry) {
            return keepsAsCandidateFile(entry.d_name, isHidden(entry.d_name), pattern, [&] {
                return entryIs(open, entry, DT_REG, [](mode_t mode) { return S_ISREG(mode); });
            });
        },
        progress));
}

} // namespace sorvane
