/*
 * Reads a folder with readdir and hands its entries, except "." and "..", to the caller's visitor.
 * walkFolder keeps the folder open for the whole loop and closes it on every way out, a throwing
 * visitor included. Each entry becomes a short-lived PosixEntry that only borrows the folder and
 * the dirent, so a visitor must not keep it after returning.
 */
#include "system/error.h"
#include "system/folder_walk.h"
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

// The folder itself and its parent, which no list shows as subfolders.
bool isSelfOrParent(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// An entry as the folder read gives it; its kind, following a link, is looked at only when the
// entry itself does not say, and then once.
class PosixEntry final : public WalkedEntry
{
public:
    PosixEntry(DIR* folder, const dirent& entry) : m_folder(folder), m_entry(entry) {}

    NativeStringView name() const override { return m_entry.d_name; }
    bool isHidden() const override { return m_entry.d_name[0] == '.'; }
    bool isFolder() override { return is(DT_DIR, S_IFDIR); }
    bool isRegularFile() override { return is(DT_REG, S_IFREG); }

private:
    bool is(unsigned char entryType, mode_t fileType)
    {
        if (m_entry.d_type == entryType)
            return true;
        if (m_entry.d_type != DT_LNK && m_entry.d_type != DT_UNKNOWN)
            return false;
        if (!m_mode) {
            struct stat status;
            // Flags of 0 follow links, so a link to a folder counts as a folder. A failed call, as
            // for a dangling link, stores 0, which matches neither kind and is not tried again.
            m_mode = fstatat(dirfd(m_folder), m_entry.d_name, &status, 0) == 0 ? status.st_mode : 0;
        }
        return (*m_mode & S_IFMT) == fileType;
    }

    DIR* m_folder;
    const dirent& m_entry;
    std::optional<mode_t> m_mode;
};

} // namespace

void walkFolder(const NativeString& folderPath, const std::function<void(WalkedEntry&)>& visit,
                TaskProgress* progress)
{
    const OpenFolder folder(opendir(folderPath.c_str()));
    if (!folder)
        throw std::system_error(lastSystemError());
    for (;;) {
        // readdir returns null both at the end and on failure, and only a failure sets errno, so
        // it is cleared before each call.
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
            PosixEntry walked(folder.get(), *entry);
            visit(walked);
        }
    }
}

} // namespace sorvane
