#include "system/error.h"
#include "system/file_services.h"
#include "system/replacing_file.h"
#include "system/temporary_name.h"
#include "system/windows_api.h"

#include <cstddef>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace sorvane {

namespace {

constexpr int namingAttempts = 100;

// The target's folder with its separator, or nothing for a name without folder.
NativeString folderPrefixOf(const NativeString& path)
{
    const auto separator = path.find_last_of(L"\\/");
    return separator == NativeString::npos ? NativeString() : path.substr(0, separator + 1);
}

// Removes the temporary files of our name that a killed run left in the folder. A run
// holds its file open without sharing until it has the target's name, so one that opens here
// without sharing is no run's; the system deletes it as the handle closes. A file held, or one
// the user made read-only, stays.
void removeAbandonedTemporaries(const NativeString& folder)
{
    const NativeString pattern = folder + temporaryNamePrefix() + L"*";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    constexpr DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    do {
        if (!isTemporaryName(found.cFileName) || (found.dwFileAttributes & notAFile))
            continue;
        const NativeString path = folder + found.cFileName;
        const HANDLE abandoned =
            CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                        FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (abandoned != INVALID_HANDLE_VALUE)
            CloseHandle(abandoned);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The system's own form of a full path, "\\??\\C:\\Music\\Playme.m3u", which a rename by handle
// takes; a relative one would be read against the working folder.
NativeString systemPathOf(const NativeString& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    NativeString full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return {};
    full.resize(length);
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\"))
        return L"\\??\\" + full.substr(4);
    if (full.starts_with(L"\\\\"))
        return L"\\??\\UNC\\" + full.substr(2);
    return L"\\??\\" + full;
}

// Gives the open file the target's name, replacing a file of that name.
bool renameTo(HANDLE file, const NativeString& target)
{
    const NativeString name = systemPathOf(target);
    if (name.empty())
        return false;
    const DWORD nameBytes = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFO, FileName) + nameBytes +
                                  sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = nameBytes;
    std::memcpy(rename->FileName, name.data(), nameBytes);
    return SetFileInformationByHandle(file, FileRenameInfo, rename,
                                      static_cast<DWORD>(buffer.size()));
}

} // namespace

struct ReplacingFile::Native
{
    HANDLE file = INVALID_HANDLE_VALUE;
    NativeString temporary; // the new file's path, while it has not taken the target's place
    bool flushed = false;

    void close()
    {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
    }
};

ReplacingFile::ReplacingFile(NativeString target)
    : m_target(std::move(target)), m_native(std::make_unique<Native>())
{
    if (const std::error_code error = replaceableError(m_target))
        fail("create", error);
    // A read-only playlist refuses to be replaced, as it would refuse to be deleted; told before
    // anything is written.
    const DWORD attributes = GetFileAttributesW(m_target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        fail("create", {ERROR_ACCESS_DENIED, std::system_category()});
    const NativeString folder = folderPrefixOf(m_target);
    removeAbandonedTemporaries(folder);
    std::random_device random;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const NativeString candidate = folder + randomTemporaryName(random);
        // Not shared with anyone, so that no run takes it for a killed run's.
        m_native->file = CreateFileW(candidate.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (m_native->file != INVALID_HANDLE_VALUE) {
            m_native->temporary = candidate;
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    fail("create", lastSystemError());
}

ReplacingFile::~ReplacingFile()
{
    // Deleted as it closes, so that it is held until it is gone.
    FILE_DISPOSITION_INFO disposition{TRUE};
    const bool deleting = !m_native->temporary.empty() &&
                          SetFileInformationByHandle(m_native->file, FileDispositionInfo,
                                                     &disposition, sizeof disposition);
    m_native->close();
    if (!m_native->temporary.empty() && !deleting)
        DeleteFileW(m_native->temporary.c_str());
}

void ReplacingFile::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const DWORD piece = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(m_native->file, data, piece, &written, nullptr))
            fail("write", lastSystemError());
        data += written;
        size -= written;
    }
}

void ReplacingFile::flush()
{
    Native& native = *m_native;
    if (native.flushed)
        return;
    if (!FlushFileBuffers(native.file))
        fail("write", lastSystemError());
    native.flushed = true;
}

void ReplacingFile::commit()
{
    Native& native = *m_native;
    flush();
    // Shown in the lists once it has the target's name, with the attributes any new file gets.
    // Both are done on the open file, which stays held until it has left its temporary name.
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(native.file, FileBasicInfo, &basic, sizeof basic))
        fail("create", lastSystemError());
    // Times of zero leave the file's own as they are.
    FILE_BASIC_INFO shown{};
    shown.FileAttributes = basic.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN);
    if (shown.FileAttributes == 0)
        shown.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(native.file, FileBasicInfo, &shown, sizeof shown))
        fail("create", lastSystemError());
    if (!renameTo(native.file, m_target))
        fail("create", lastSystemError());
    native.temporary.clear();
    // The new name on disk too, as the old file's was.
    if (!FlushFileBuffers(native.file))
        fail("write", lastSystemError());
    native.close();
}

// The folder is not held open here: looked up by its path, which Windows resolves as text before
// it follows any link, as the new file's own path was.
std::optional<FileIdentity> ReplacingFile::folderIdentity() const noexcept
{
    try {
        return fileIdentity(folderPrefixOf(m_target) + L".");
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace sorvane
