#include "system/temporary_files_linux.h"

#include "system/temporary_name.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sorvane {

namespace {

// Removes the temporary file of that name when no run holds it any more: a run killed before
// it could put its file in place. A file that cannot be opened or held is left as it is.
void removeIfAbandoned(int folder, const char* name)
{
    Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat held;
    if (file.get() < 0 || ::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // The name must still lead to the file held, not to one made since under the same name.
    struct stat named;
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
        ::unlinkat(folder, name, 0);
}

void removeAbandonedTemporaries(int folder)
{
    const int descriptor = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    DIR* entries = ::fdopendir(descriptor);
    if (!entries) {
        ::close(descriptor);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (isTemporaryName(entry->d_name))
            removeIfAbandoned(folder, entry->d_name);
    }
    ::closedir(entries);
}

} // namespace

bool holdAsWritten(int descriptor)
{
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

int createNamedTemporary(int folder, Descriptor& file, NativeString& name)
{
    std::random_device random;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const NativeString candidate = randomTemporaryName(random);
        file.reset(
            ::openat(folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.get() < 0) {
            if (errno != EEXIST)
                return errno;
            continue;
        }
        // Another run that is clearing leftovers may have found the new file before it was
        // held: it then holds it itself, or has already removed it.
        struct stat status;
        if (holdAsWritten(file.get()) && ::fstat(file.get(), &status) == 0 && status.st_nlink > 0) {
            name = candidate;
            return 0;
        }
    }
    file.reset();
    return EEXIST;
}

std::jthread startClearing(int folder)
{
    // A killed run leaves a named file behind on any file system: one without unnamed files
    // while it writes, and one with them between naming its file and the final rename. Read on a
    // thread of its own, a large folder costs no time beside the reading of the lengths.
    try {
        return std::jthread([folder] { removeAbandonedTemporaries(folder); });
    } catch (const std::system_error&) {
        // The system has no more threads to give.
        removeAbandonedTemporaries(folder);
    }
    return {};
}

} // namespace sorvane
