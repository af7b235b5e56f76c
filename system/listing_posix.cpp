#include "system/error.h"
#include "system/file_names.h"
#include "system/listing.h"
#include "system/name_order.h"
#include "system/task_progress.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <optional>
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

// What an entry is, following a link: the entry itself says, or it is looked at once.
class EntryKind
{
public:
    EntryKind(DIR* folder, const dirent& entry) : m_folder(folder), m_entry(entry) {}

    bool isFolder() { return is(DT_DIR, S_IFDIR); }
    bool isRegularFile() { return is(DT_REG, S_IFREG); }

private:
    bool is(unsigned char entryType, mode_t fileType)
    {
        if (m_entry.d_type == entryType)
            return true;
        if (m_entry.d_type != DT_LNK && m_entry.d_type != DT_UNKNOWN)
            return false;
        if (!m_mode) {
            struct stat status;
            m_mode = fstatat(dirfd(m_folder), m_entry.d_name, &status, 0) == 0 ? status.st_mode : 0;
        }
        return (*m_mode & S_IFMT) == fileType;
    }

    DIR* m_folder;
    const dirent& m_entry;
    std::optional<mode_t> m_mode;
};

// Hands each entry of a folder but itself and its parent to the visitor, with its name and kind.
template <typename Visitor>
void visitFolder(const NativeString& folderPath, Visitor visit, TaskProgress* progress)
{
    const OpenFolder folder(opendir(folderPath.c_str()));
    if (!folder)
        throw std::system_error(lastSystemError());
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
        if (!isSelfOrParent(entry->d_name)) {
            EntryKind kind(folder.get(), *entry);
            visit(entry->d_name, kind);
        }
    }
}

bool keepsSubfolder(const char* name, HiddenFolders hidden, EntryKind& kind)
{
    return keepsAsSubfolder(isHidden(name), hidden, [&] { return kind.isFolder(); });
}

bool keepsCandidateFile(const char* name, const NativeString& pattern, EntryKind& kind)
{
    return keepsAsCandidateFile(name, isHidden(name), pattern,
                                [&] { return kind.isRegularFile(); });
}

} // namespace

std::vector<NativeString> listSubfolders(const NativeString& folder, HiddenFolders hidden,
                                         TaskProgress* progress)
{
    std::vector<NativeString> names;
    visitFolder(
        folder,
        [&](const char* name, EntryKind& kind) {
            if (keepsSubfolder(name, hidden, kind))
                names.emplace_back(name);
        },
        progress);
    sortNames(names);
    return names;
}

CandidateFiles listCandidateFiles(const NativeString& folder, const NativeString& pattern,
                                  TaskProgress* progress)
{
    std::vector<NativeString> names;
    visitFolder(
        folder,
        [&](const char* name, EntryKind& kind) {
            if (keepsCandidateFile(name, pattern, kind))
                names.emplace_back(name);
        },
        progress);
    sortNames(names);
    return setApartUnlistable(std::move(names));
}

FolderContents listFolderContents(const NativeString& folder, HiddenFolders hidden,
                                  const NativeString& pattern, TaskProgress* progress)
{
    std::vector<NativeString> subfolders;
    std::vector<NativeString> files;
    visitFolder(
        folder,
        [&](const char* name, EntryKind& kind) {
            if (keepsSubfolder(name, hidden, kind))
                subfolders.emplace_back(name);
            else if (keepsCandidateFile(name, pattern, kind))
                files.emplace_back(name);
        },
        progress);
    sortNames(subfolders);
    sortNames(files);
    return {std::move(subfolders), setApartUnlistable(std::move(files))};
}

} // namespace sorvane
