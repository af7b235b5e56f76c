#include "system/error.h"
#include "system/file_services.h"
#include "system/replacing_file.h"
#include "system/temporary_name.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace sorvane {

namespace {

constexpr int namingAttempts = 100;

// Closes its descriptor when it goes, also when a constructor fails part way.
class Descriptor
{
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }
    void reset(int descriptor = -1)
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = descriptor;
    }

private:
    int m_descriptor;
};

// Holds a temporary file as being written, for as long as its descriptor is open; false only
// when another process holds it. Where the file system holds no files, no run can hold a file
// to remove it either.
bool holdAsWritten(int descriptor)
{
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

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

NativeString folderPartOf(const NativeString& path)
{
    const auto separator = path.rfind(pathSeparator);
    if (separator == NativeString::npos)
        return NativeString(1, '.');
    return separator == 0 ? NativeString(1, pathSeparator) : path.substr(0, separator);
}

NativeString namePartOf(const NativeString& path)
{
    return path.substr(path.rfind(pathSeparator) + 1);
}

// File systems without unnamed files answer with one of these.
bool unnamedFilesUnsupported(int errorCode)
{
    return errorCode == EOPNOTSUPP || errorCode == EISDIR || errorCode == EINVAL;
}

std::error_code errorOf(int errorCode)
{
    return {errorCode, std::system_category()};
}

// 0 once every byte is written, otherwise the errno.
int writeAll(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

struct ReplacingFile::Native
{
    NativeString name; // the target's name within its folder
    Descriptor folder;
    Descriptor file;
    NativeString temporary; // a temporary name in the folder, while one exists
    // Where the folder takes no new file, the old playlist itself is written over at commit().
    bool inPlace = false;
    nlink_t names = 0;   // how many names the file written over has
    std::string pending; // the bytes for writing in place
    bool flushed = false;
    // Removes what killed runs left in the folder while the new file is written; declared after
    // the folder, so that it has ended before the folder closes.
    std::jthread clearing;

    // 0 when the exclusively created file got a temporary name, otherwise the errno.
    int createNamedTemporary();
    // Where the new file can be made, the folder can be cleared too.
    void startClearing();
    // Whether the target is a regular file, not a link, that is now open for writing.
    bool openForRewriting();
    // 0 when the file has room for the bytes to be written over it, otherwise the errno.
    int reserveForRewriting() const;
    // Gives the unnamed file a name in the folder; 0 or the errno.
    int linkUnnamedAs(const NativeString& linkName) const;
    int linkUnnamedAsTemporary();
};

ReplacingFile::ReplacingFile(NativeString target)
    : m_target(std::move(target)), m_native(std::make_unique<Native>())
{
    m_native->name = namePartOf(m_target);
    if (const std::error_code error = replaceableError(m_target))
        fail("create", error);
    // Names inside the folder are used from here on, so a temporary name never makes a path
    // longer than the target's.
    m_native->folder.reset(
        ::open(folderPartOf(m_target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (m_native->folder.get() < 0)
        fail("create", lastSystemError());
    // 0666 lets the umask decide, as for any newly created file.
    m_native->file.reset(
        ::openat(m_native->folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    int error = m_native->file.get() >= 0 ? 0 : errno;
    if (unnamedFilesUnsupported(error))
        error = m_native->createNamedTemporary();
    if (error == 0) {
        m_native->startClearing();
        return;
    }
    if ((error == EACCES || error == EPERM) && m_native->openForRewriting()) {
        // Replaced, the file would have stayed as it was under its other names.
        if (m_native->names > 1)
            throw Error("Cannot write the playlist over " + displayPath(m_target) +
                        ": its folder takes no new file, and the file has other names (hard "
                        "links) that would change with it.");
        return;
    }
    fail("create", errorOf(error));
}

ReplacingFile::~ReplacingFile()
{
    // Removed while still held, so that no other run can take the name for its own meanwhile.
    if (!m_native->temporary.empty())
        ::unlinkat(m_native->folder.get(), m_native->temporary.c_str(), 0);
    m_native->file.reset();
}

int ReplacingFile::Native::createNamedTemporary()
{
    std::random_device random;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const NativeString candidate = randomTemporaryName(random);
        file.reset(::openat(folder.get(), candidate.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.get() < 0) {
            if (errno != EEXIST)
                return errno;
            continue;
        }
        // Another run that is clearing leftovers may have found the new file before it was
        // held: it then holds it itself, or has already removed it.
        struct stat status;
        if (holdAsWritten(file.get()) && ::fstat(file.get(), &status) == 0 && status.st_nlink > 0) {
            temporary = candidate;
            return 0;
        }
    }
    file.reset();
    return EEXIST;
}

void ReplacingFile::Native::startClearing()
{
    // A killed run leaves a named file behind on any file system: one without unnamed files
    // while it writes, and one with them between naming its file and the final rename. Read on a
    // thread of its own, a large folder costs no time beside the reading of the lengths.
    try {
        clearing =
            std::jthread([descriptor = folder.get()] { removeAbandonedTemporaries(descriptor); });
    } catch (const std::system_error&) {
        // The system has no more threads to give.
        removeAbandonedTemporaries(folder.get());
    }
}

bool ReplacingFile::Native::openForRewriting()
{
    struct stat status;
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode))
        return false;
    file.reset(::openat(folder.get(), name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        file.reset();
        return false;
    }
    inPlace = true;
    names = status.st_nlink;
    return true;
}

int ReplacingFile::Native::reserveForRewriting() const
{
    const std::size_t length = pending.size();
    if (length == 0)
        return 0;
    // Reserved without changing the file's length or bytes (posix_fallocate could write zeros
    // past its end): the blocks are then there for the bytes written over the old ones. On a
    // copy-on-write file system (btrfs, ZFS) bytes written over others take new blocks even so,
    // and a write can still find the disk full.
    int error;
    do
        error = ::fallocate(file.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0
                    ? 0
                    : errno;
    while (error == EINTR);
    if (error != EOPNOTSUPP && error != ENOSYS)
        return error;
    // Where nothing can be reserved (NFSv3, many FUSE file systems, exFAT), a disk without room
    // for the whole text is told before anything is written; but others may fill it meanwhile,
    // and the write then fails part way. One that tells no sizes is written to as it is.
    struct statvfs space;
    if (::fstatvfs(file.get(), &space) != 0 || space.f_blocks == 0)
        return 0;
    return static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < length ? ENOSPC : 0;
}

void ReplacingFile::write(const char* data, std::size_t size)
{
    if (m_native->inPlace) {
        m_native->pending.append(data, size);
        return;
    }
    if (const int error = writeAll(m_native->file.get(), data, size))
        fail("write", errorOf(error));
}

int ReplacingFile::Native::linkUnnamedAs(const NativeString& linkName) const
{
    // Linking a descriptor directly needs a privilege that the /proc path does not.
    if (::linkat(file.get(), "", folder.get(), linkName.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    const std::string open = "/proc/self/fd/" + std::to_string(file.get());
    if (::linkat(AT_FDCWD, open.c_str(), folder.get(), linkName.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

int ReplacingFile::Native::linkUnnamedAsTemporary()
{
    std::random_device random;
    int error = EEXIST;
    for (int attempt = 0; attempt < namingAttempts && error == EEXIST; ++attempt) {
        const NativeString candidate = randomTemporaryName(random);
        error = linkUnnamedAs(candidate);
        if (error == 0)
            temporary = candidate;
    }
    return error;
}

void ReplacingFile::flush()
{
    Native& native = *m_native;
    if (native.inPlace || native.flushed)
        return;
    if (::fsync(native.file.get()) != 0)
        fail("write", lastSystemError());
    native.flushed = true;
}

void ReplacingFile::commit()
{
    Native& native = *m_native;
    if (native.inPlace) {
        if (const int error = native.reserveForRewriting())
            fail("write", errorOf(error), "The old file is unchanged.");
        // Written over from its start and then cut to the new length, so that the reserved
        // blocks stay the file's. A kill or power cut during this write leaves the new text's
        // beginning over the rest of the old one.
        if (const int error =
                writeAll(native.file.get(), native.pending.data(), native.pending.size()))
            fail("write", errorOf(error));
        if (::ftruncate(native.file.get(), static_cast<off_t>(native.pending.size())) != 0 ||
            ::fsync(native.file.get()) != 0)
            fail("write", lastSystemError());
        native.file.reset();
        return;
    }
    flush();
    // The folder is cleared before the new file takes a name in it.
    if (native.clearing.joinable())
        native.clearing.join();
    if (native.temporary.empty()) {
        // Where nothing has the name yet, the file takes it at once; otherwise it takes a
        // temporary name first, held as being written, and then the target's place in one
        // rename.
        int error = native.linkUnnamedAs(native.name);
        if (error == EEXIST) {
            holdAsWritten(native.file.get());
            error = native.linkUnnamedAsTemporary();
        }
        if (error != 0)
            fail("create", errorOf(error));
    }
    // The file stays open, and so held, until it has left its temporary name: a run clearing
    // abandoned temporaries in this folder would otherwise take it for one.
    if (!native.temporary.empty()) {
        if (::renameat(native.folder.get(), native.temporary.c_str(), native.folder.get(),
                       native.name.c_str()) != 0)
            fail("create", lastSystemError());
        native.temporary.clear();
    }
    native.file.reset();
    // Makes the new name last through a power cut. The playlist is in place by now, so a
    // folder that cannot be synced is no failure of the run.
    Descriptor synced(::openat(native.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.get() >= 0)
        ::fsync(synced.get());
}

std::optional<FileIdentity> ReplacingFile::folderIdentity() const noexcept
{
    struct stat status;
    if (::fstat(m_native->folder.get(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace sorvane
