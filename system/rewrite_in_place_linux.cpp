#include "system/rewrite_in_place_linux.h"

#include "system/error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sorvane {

bool openForRewriting(int folder, const NativeString& name, const NativeString& target,
                      Descriptor& file)
{
    struct stat status;
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode))
        return false;
    file.reset(::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        file.reset();
        return false;
    }
    // Replaced, the file would have stayed as it was under its other names.
    if (status.st_nlink > 1)
        throw Error("Cannot write the playlist over " + displayPath(target) +
                    ": its folder takes no new file, and the file has other names (hard "
                    "links) that would change with it.");
    return true;
}

int reserveForRewriting(int file, std::size_t length)
{
    if (length == 0)
        return 0;
    // Reserved without changing the file's length or bytes (posix_fallocate could write zeros
    // past its end): the blocks are then there for the bytes written over the old ones. On a
    // copy-on-write file system (btrfs, ZFS) bytes written over others take new blocks even so,
    // and a write can still find the disk full.
    int error;
    do
        error =
            ::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0 ? 0 : errno;
    while (error == EINTR);
    if (error != EOPNOTSUPP && error != ENOSYS)
        return error;
    // Where nothing can be reserved (NFSv3, many FUSE file systems, exFAT), a disk without room
    // for the whole text is told before anything is written; but others may fill it meanwhile,
    // and the write then fails part way. One that tells no sizes is written to as it is.
    struct statvfs space;
    if (::fstatvfs(file, &space) != 0 || space.f_blocks == 0)
        return 0;
    return static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < length ? ENOSPC : 0;
}

int writeOver(int file, const std::string& bytes)
{
    // Written over from its start and then cut to the new length, so that the reserved blocks
    // stay the file's. A kill or power cut during this write leaves the new text's beginning
    // over the rest of the old one.
    if (const int error = writeAll(file, bytes.data(), bytes.size()))
        return error;
    if (::ftruncate(file, static_cast<off_t>(bytes.size())) != 0 || ::fsync(file) != 0)
        return errno;
    return 0;
}

} // namespace sorvane
