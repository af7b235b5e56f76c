/*
 * Measures and identifies files through the stat family of calls. A MeasuredFolder opens its
 * folder once and keeps any failure, which lengthOf() then returns for each name without another
 * system call. The path functions differ in whether they follow a final link: fileIdentity() does,
 * entryExists() and replaceableError() look at the link itself.
 */
#include "system/error.h"
#include "system/file_services.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {

static_assert(sizeof(off_t) == sizeof(std::int64_t), "file lengths must be measured in 64 bits");

namespace {

// An inode number is unique only within its device, so both are needed.
FileIdentity identityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace

struct MeasuredFolder::Native
{
    int descriptor;
    std::error_code openError;
};

// O_PATH asks for no read permission on the folder itself. When the allocation gives null, open()
// is not run, so no descriptor is left without an owner.
MeasuredFolder::MeasuredFolder(const NativeString& path) noexcept
    : m_native(new (std::nothrow)
                   Native{::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), {}})
{
    if (m_native && m_native->descriptor < 0)
        m_native->openError = lastSystemError();
}

MeasuredFolder::~MeasuredFolder()
{
    if (m_native && m_native->descriptor >= 0)
        ::close(m_native->descriptor);
}

FileLength MeasuredFolder::lengthOf(const NativeString& name) const noexcept
{
    if (!m_native)
        return {0, std::make_error_code(std::errc::not_enough_memory), {}};
    if (m_native->descriptor < 0)
        return {0, m_native->openError, {}};
    struct stat status;
    if (::fstatat(m_native->descriptor, name.c_str(), &status, 0) != 0)
        return {0, lastSystemError(), {}};
    // A folder has a size of its own, but no player can play it.
    if (S_ISDIR(status.st_mode))
        return {0, std::make_error_code(std::errc::is_a_directory), {}};
    return {static_cast<std::int64_t>(status.st_size), {}, identityOf(status)};
}

std::optional<FileIdentity> fileIdentity(const NativeString& path) noexcept
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

bool entryExists(const NativeString& path) noexcept
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

std::error_code replaceableError(const NativeString& path) noexcept
{
    struct stat status;
    // Only ENOENT means the name is free; ENOTDIR, for one, is passed on as a failure.
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::error_code() : lastSystemError();
    return S_ISDIR(status.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                   : std::error_code();
}

bool isNoLongerAFile(const std::error_code& failure) noexcept
{
    // Comparing with std::errc matches by meaning, so an errno in the system category and the
    // generic is_a_directory made above are both recognised.
    return failure == std::errc::no_such_file_or_directory ||
           failure == std::errc::not_a_directory || failure == std::errc::is_a_directory;
}

} // namespace sorvane
