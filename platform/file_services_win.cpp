/*
 * Measures files and checks whether a path can take a new file, reporting failures as error codes.
 * An ordinary file is measured from its attributes alone; a reparse point is opened, so that the
 * length is that of the file it leads to.
 */
#include "error.h"
#include "file_services.h"
#include "win32/windows_api.h"

namespace sorvane {

namespace {

// Joins the two 32-bit halves that Windows reports: high 1 and low 0 give 4294967296 bytes. The
// widening must come before the shift, since shifting a 32-bit value by 32 is undefined.
std::int64_t lengthOf(DWORD high, DWORD low)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// A link's own attributes tell nothing of its file: the file itself is opened and measured.
FileLength linkedFileLength(const NativeString& path)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, and a link to one would fail
    // here instead of reaching the directory check below.
    const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {0, lastSystemError()};
    BY_HANDLE_FILE_INFORMATION information;
    const bool measured = GetFileInformationByHandle(file, &information) != 0;
    // Fetched before CloseHandle, which may replace the last error.
    const std::error_code failure = measured ? std::error_code() : lastSystemError();
    CloseHandle(file);
    if (!measured)
        return {0, failure};
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {0, std::make_error_code(std::errc::is_a_directory)};
    return {lengthOf(information.nFileSizeHigh, information.nFileSizeLow), {}};
}

} // namespace

FileLength fileLength(const NativeString& path) noexcept
{
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes))
        return {0, lastSystemError()};
    // Tested before the directory bit, because a link to a folder can carry both.
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return linkedFileLength(path);
    // A folder has no length a player could play.
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {0, std::make_error_code(std::errc::is_a_directory)};
    return {lengthOf(attributes.nFileSizeHigh, attributes.nFileSizeLow), {}};
}

std::error_code replaceableError(const NativeString& path) noexcept
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // The name itself or a folder on the way is missing; both count as nothing to replace.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {};
        return {static_cast<int>(error), std::system_category()};
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? std::make_error_code(std::errc::is_a_directory)
                                                   : std::error_code();
}

} // namespace sorvane
