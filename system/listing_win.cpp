#include "system/error.h"
#include "system/file_names.h"
#include "system/listing.h"
#include "system/name_order.h"
#include "system/task_progress.h"
#include "system/windows_api.h"

#include <system_error>

namespace sorvane {
namespace {

class FindHandle
{
public:
    explicit FindHandle(HANDLE handle) : m_handle(handle) {}
    ~FindHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Hidden and system entries are left out, as the file list's default attributes leave them out.
bool isHidden(const WIN32_FIND_DATAW& entry)
{
    return (entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

bool isFolder(const WIN32_FIND_DATAW& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

// The names of a folder's entries that the filter keeps, sorted as people read them. The pattern is
// matched by the filter, never by the system, which would also match the short 8.3 names.
template <typename Filter>
std::vector<NativeString> listFolder(const NativeString& folder, Filter keep,
                                     TaskProgress* progress)
{
    const NativeString everything = joinPath(folder, L"*");
    WIN32_FIND_DATAW entry;
    const FindHandle find(FindFirstFileExW(everything.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
    std::vector<NativeString> names;
    if (find.get() == INVALID_HANDLE_VALUE) {
        // A drive's root holds no "." or "..", so an empty one has no entry at all.
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return names;
        throw std::system_error(lastSystemError());
    }
    do {
        if (progress)
            progress->step();
        if (!isDotEntry(entry.cFileName) && keep(entry))
            names.emplace_back(entry.cFileName);
    } while (FindNextFileW(find.get(), &entry));
    if (GetLastError() != ERROR_NO_MORE_FILES)
        throw std::system_error(lastSystemError());
    sortNames(names);
    return names;
}

} // namespace

std::vector<NativeString> listSubfolders(const NativeString& folder, HiddenFolders hidden,
                                         TaskProgress* progress)
{
    return listFolder(
        folder,
        [hidden](const WIN32_FIND_DATAW& entry) {
            return keepsAsSubfolder(isHidden(entry), hidden, [&] { return isFolder(entry); });
        },
        progress);
}

CandidateFiles listCandidateFiles(const NativeString& folder, const NativeString& pattern,
                                  TaskProgress* progress)
{
    return setApartUnlistable(listFolder(
        folder,
        [&pattern](const WIN32_FIND_DATAW& entry) {
            return keepsAsCandidateFile(entry.cFileName, isHidden(entry), pattern,
                                        [&] { return !isFolder(entry); });
        },
        progress));
}

} // namespace sorvane
