#include "system/error.h"
#include "system/file_names.h"
#include "system/folder_walk.h"
#include "system/task_progress.h"
#include "system/windows_api.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <vector>

namespace sorvane {
namespace {

class SystemHandle
{
public:
    SystemHandle(HANDLE handle, BOOL(WINAPI* close)(HANDLE)) : m_handle(handle), m_close(close) {}
    ~SystemHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            m_close(m_handle);
    }
    SystemHandle(const SystemHandle&) = delete;
    SystemHandle& operator=(const SystemHandle&) = delete;

    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
    BOOL(WINAPI* m_close)(HANDLE);
};

bool isFolder(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isDotEntry(NativeStringView name)
{
    return name == L"." || name == L"..";
}

// Why a folder cannot be listed, in the words of the system's own listing of it: opening a
// missing folder is a missing file to the system, and a file opens as well as a folder.
std::system_error listingFailure(const NativeString& folder)
{
    WIN32_FIND_DATAW entry;
    const SystemHandle find(FindFirstFileExW(joinPath(folder, L"*").c_str(), FindExInfoBasic,
                                             &entry, FindExSearchNameMatch, nullptr, 0),
                            FindClose);
    if (find.get() != INVALID_HANDLE_VALUE)
        return std::system_error(std::error_code(ERROR_DIRECTORY, std::system_category()));
    return std::system_error(lastSystemError());
}

// The entries are asked for in batches, each as large as the storage answers quickly: on a
// drive that answers each entry late a batch is a few entries, so that the count of entries
// read moves while the read goes on; on a fast one it grows to the system's large fetch.
class BatchSize
{
public:
    DWORD bytes() const { return m_bytes; }
    void took(std::chrono::steady_clock::duration time)
    {
        if (time < std::chrono::milliseconds(10))
            m_bytes = std::min(m_bytes * 2, largest);
        else if (time > std::chrono::milliseconds(50))
            m_bytes = std::max(m_bytes / 2, smallest);
    }

    // One entry of the longest name fits the smallest.
    static constexpr DWORD smallest = 1024;
    static constexpr DWORD largest = 64 * 1024;

private:
    DWORD m_bytes = smallest;
};

// An entry as the folder read gives it: its attributes say all the rules ask.
class WindowsEntry final : public WalkedEntry
{
public:
    WindowsEntry(NativeStringView name, DWORD attributes) : m_name(name), m_attributes(attributes)
    {}

    NativeStringView name() const override { return m_name; }
    // Hidden and system entries are left out, as the file list's default attributes leave them
    // out.
    bool isHidden() const override
    {
        return (m_attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    }
    bool isFolder() override { return sorvane::isFolder(m_attributes); }
    bool isRegularFile() override { return !isFolder(); }

private:
    NativeStringView m_name;
    DWORD m_attributes;
};

} // namespace

// A pattern is matched by the listing's rules, never by the system, which would also match the
// short 8.3 names.
void walkFolder(const NativeString& folder, const std::function<void(WalkedEntry&)>& visit,
                TaskProgress* progress)
{
    const SystemHandle directory(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                             nullptr),
                                 CloseHandle);
    BY_HANDLE_FILE_INFORMATION opened;
    if (directory.get() == INVALID_HANDLE_VALUE ||
        !GetFileInformationByHandle(directory.get(), &opened) || !isFolder(opened.dwFileAttributes))
        throw listingFailure(folder);

    // Aligned as the entries it receives must be.
    std::vector<std::uint64_t> buffer(BatchSize::largest / sizeof(std::uint64_t));
    BatchSize batch;
    for (bool first = true;; first = false) {
        const auto asked = std::chrono::steady_clock::now();
        if (!GetFileInformationByHandleEx(directory.get(), FileFullDirectoryInfo, buffer.data(),
                                          batch.bytes())) {
            const DWORD error = GetLastError();
            // A drive's root holds no "." or "..", so an empty one has no entry at all.
            if (error == ERROR_NO_MORE_FILES || (first && error == ERROR_FILE_NOT_FOUND))
                break;
            throw std::system_error(
                std::error_code(static_cast<int>(error), std::system_category()));
        }
        batch.took(std::chrono::steady_clock::now() - asked);
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto& entry = *reinterpret_cast<const FILE_FULL_DIR_INFO*>(bytes);
            const NativeStringView name(entry.FileName, entry.FileNameLength / sizeof(wchar_t));
            if (progress)
                progress->step();
            if (!isDotEntry(name)) {
                WindowsEntry walked(name, entry.FileAttributes);
                visit(walked);
            }
            if (entry.NextEntryOffset == 0)
                break;
            bytes += entry.NextEntryOffset;
        }
    }
}

} // namespace sorvane
