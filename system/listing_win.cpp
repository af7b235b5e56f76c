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

// Hands each entry of a folder but "." and ".." to the visitor. A pattern is matched by the
// visitor, never by the system, which would also match the short 8.3 names.
template <typename Visitor>
void visitFolder(const NativeString& folder, Visitor visit, TaskProgress* progress)
{
    const NativeString everything = joinPath(folder, L"*");
    WIN32_FIND_DATAW entry;
    const FindHandle find(FindFirstFileExW(everything.c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
    if (find.get() == INVALID_HANDLE_VALUE) {
        // A drive's root holds no "." or "..", so an empty one has no entry at all.
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return;
        throw std::system_error(lastSystemError());
    }
    do {
        if (progress)
            progress->step();
        if (!isDotEntry(entry.cFileName))
            visit(entry);
    } while (FindNextFileW(find.get(), &entry));
    if (GetLastError() != ERROR_NO_MORE_FILES)
        throw std::system_error(lastSystemError());
}

bool keepsSubfolder(const WIN32_FIND_DATAW& entry, HiddenFolders hidden)
{
    return keepsAsSubfolder(isHidden(entry), hidden, [&] { return isFolder(entry); });
}

bool keepsCandidateFile(const WIN32_FIND_DATAW& entry, const NativeString& pattern)
{
    return keepsAsCandidateFile(entry.cFileName, isHidden(entry), pattern,
                                [&] { return !isFolder(entry); });
}

} // namespace

std::vector<NativeString> listSubfolders(const NativeString& folder, HiddenFolders hidden,
                                         TaskProgress* progress)
{
    std::vector<NativeString> names;
    visitFolder(
        folder,
        [&](const WIN32_FIND_DATAW& entry) {
            if (keepsSubfolder(entry, hidden))
                names.emplace_back(entry.cFileName);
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
        [&](const WIN32_FIND_DATAW& entry) {
            if (keepsCandidateFile(entry, pattern))
                names.emplace_back(entry.cFileName);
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
        [&](const WIN32_FIND_DATAW& entry) {
            if (keepsSubfolder(entry, hidden))
                subfolders.emplace_back(entry.cFileName);
            else if (keepsCandidateFile(entry, pattern))
                files.emplace_back(entry.cFileName);
        },
        progress);
    sortNames(subfolders);
    sortNames(files);
    return {std::move(subfolders), setApartUnlistable(std::move(files))};
}

} // namespace sorvane
