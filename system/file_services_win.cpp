#include "system/error.h"
#include "system/file_services.h"
#include "system/windows_api.h"

#include <new>

namespace sorvane {

namespace {

std::int64_t sizeOf(DWORD high, DWORD low)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// The file a path leads to, links followed, opened only to be looked at.
HANDLE openToLookAt(const NativeString& path)
{
    return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::error_code windowsError(DWORD code)
{
    return {static_cast<int>(code), std::system_category()};
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& information)
{
    return {information.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                information.nFileIndexLow};
}

// The file's information, or the failure; the handle is closed either way.
std::error_code lookAt(const NativeString& path, BY_HANDLE_FILE_INFORMATION& information)
{
    const HANDLE file = openToLookAt(path);
    if (file == INVALID_HANDLE_VALUE)
        return lastSystemError();
    const bool looked = GetFileInformationByHandle(file, &information) != 0;
    const std::error_code failure = looked ? std::error_code() : lastSystemError();
    CloseHandle(file);
    return failure;
}

} // namespace

// Windows measures by path: the folder's path with its separator, then each name.
struct MeasuredFolder::Native
{
    NativeString folder;
};

MeasuredFolder::MeasuredFolder(const NativeString& path) noexcept
    : m_native(new (std::nothrow) Native{})
{
    if (!m_native)
        return;
    try {
        m_native->folder = joinPath(path, {});
    } catch (...) {
        m_native.reset();
    }
}

MeasuredFolder::~MeasuredFolder() = default;

FileLength MeasuredFolder::lengthOf(const NativeString& name) const noexcept
{
    try {
        if (!m_native)
            throw std::bad_alloc();
        BY_HANDLE_FILE_INFORMATION information;
        if (const std::error_code failure = lookAt(m_native->folder + name, information))
            return {0, failure, {}};
        // A folder has no length a player could play.
        if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return {0, windowsError(ERROR_DIRECTORY_NOT_SUPPORTED), {}};
        return {sizeOf(information.nFileSizeHigh, information.nFileSizeLow),
                {},
                identityOf(information)};
    } catch (const std::bad_alloc&) {
        return {0, windowsError(ERROR_NOT_ENOUGH_MEMORY), {}};
    }
}

std::optional<FileIdentity> fileIdentity(const NativeString& path) noexcept
{
    BY_HANDLE_FILE_INFORMATION information;
    if (lookAt(path, information))
        return std::nullopt;
    return identityOf(information);
}

bool entryExists(const NativeString& path) noexcept
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::error_code replaceableError(const NativeString& path) noexcept
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {};
        return {static_cast<int>(error), std::system_category()};
    }
    // What Windows itself reports when a file is to be created where a folder is, in words that
    // every version of it has.
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? windowsError(ERROR_ACCESS_DENIED)
                                                   : std::error_code();
}

bool isNoLongerAFile(const std::error_code& failure) noexcept
{
    if (failure.category() != std::system_category())
        return false;
    switch (failure.value()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_DIRECTORY_NOT_SUPPORTED:
        return true;
    default:
        return false;
    }
}

} // namespace sorvane
