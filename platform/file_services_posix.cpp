/*
 * Measures files and checks whether a path can take a new file, reporting failures as error codes.
 * Measuring follows links; the replacement check does not.
 */
#include "error.h"
#include "file_services.h"

#include <cerrno>
#include <sys/stat.h>

namespace sorvane {

static_assert(sizeof(off_t) == sizeof(std::int64_t), "file lengths must be measured in 64 bits");

FileLength fileLength(const NativeString& path) noexcept
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return {0, lastSystemError()};
    // A folder has a size of its own, but no player can play it.
    if (S_ISDIR(status.st_mode))
        return {0, std::make_error_code(std::errc::is_a_directory)};
    return {static_cast<std::int64_t>(status.st_size), {}};
}

std::error_code replaceableError(const NativeString& path) noexcept
{
    struct stat status;
    // lstat looks at the link itself, so a link to a folder counts as replaceable. ENOENT means
    // nothing stands there yet.
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::error_code() : lastSystemError();
    return S_ISDIR(status.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                   : std::error_code();
}

} // namespace sorvane
