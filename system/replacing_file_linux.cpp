#include "system/descriptor_posix.h"
#include "system/error.h"
#include "system/file_services.h"
#include "system/replacing_file.h"
#include "system/rewrite_in_place_linux.h"
#include "system/temporary_files_linux.h"
#include "system/temporary_name.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace sorvane {

namespace {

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

} // namespace

struct ReplacingFile::Native
{
    NativeString name; // the target's name within its folder
    Descriptor folder;
    Descriptor file;
    NativeString temporary; // a temporary name in the folder, while one exists
    // Where the folder takes no new file, the old playlist itself is written over at commit().
    bool inPlace = false;
    std::string pending; // the bytes for writing in place
    bool flushed = false;
    // Removes what killed runs left in the folder while the new file is written; declared after
    // the folder, so that it has ended before the folder closes.
    std::jthread clearing;

    // Gives the unnamed file a name in the folder; 0 or the errno.
    int linkUnnamedAs(const NativeString& linkName) const;
    int linkUnnamedAsTemporary();
};

ReplacingFile::ReplacingFile(NativeString target)
    : m_target(std::move(target)), m_native(std::make_unique<Native>())
{
    Native& native = *m_native;
    native.name = namePartOf(m_target);
    if (const std::error_code error = replaceableError(m_target))
        fail("create", error);
    // Names inside the folder are used from here on, so a temporary name never makes a path
    // longer than the target's.
    native.folder.reset(::open(folderPartOf(m_target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (native.folder.get() < 0)
        fail("create", lastSystemError());
    // 0666 lets the umask decide, as for any newly created file.
    native.file.reset(::openat(native.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    int error = native.file.get() >= 0 ? 0 : errno;
    if (unnamedFilesUnsupported(error))
        error = createNamedTemporary(native.folder.get(), native.file, native.temporary);
    if (error == 0) {
        // Where the new file can be made, the folder can be cleared too.
        native.clearing = startClearing(native.folder.get());
        return;
    }
    if ((error == EACCES || error == EPERM) &&
        openForRewriting(native.folder.get(), native.name, m_target, native.file)) {
        native.inPlace = true;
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
        if (const int error = reserveForRewriting(native.file.get(), native.pending.size()))
            fail("write", errorOf(error), "The old file is unchanged.");
        if (const int error = writeOver(native.file.get(), native.pending))
            fail("write", errorOf(error), "The old file may be partly written over.");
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
