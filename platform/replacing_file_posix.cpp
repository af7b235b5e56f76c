#include "error.h"
#include "file_services.h"
#include "replacing_file.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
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

// A hidden name of fixed, short length, so that it stays out of the file lists.
NativeString randomHiddenName(std::random_device& random)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    NativeString name = ".sorvane-";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof digits - 2);
    for (int i = 0; i < 10; ++i)
        name += digits[pick(random)];
    return name;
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

} // namespace

struct ReplacingFile::Native
{
    NativeString name; // the target's name within its folder
    Descriptor folder;
    Descriptor file;
    NativeString temporary; // a temporary name in the folder, while one exists

    // 0 when the exclusively created file got a temporary name, otherwise the errno.
    int createNamedTemporary();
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
    if (m_native->file.get() >= 0)
        return;
    if (!unnamedFilesUnsupported(errno))
        fail("create", lastSystemError());
    if (const int error = m_native->createNamedTemporary())
        fail("create", errorOf(error));
}

ReplacingFile::~ReplacingFile()
{
    m_native->file.reset();
    if (!m_native->temporary.empty())
        ::unlinkat(m_native->folder.get(), m_native->temporary.c_str(), 0);
}

int ReplacingFile::Native::createNamedTemporary()
{
    std::random_device random;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const NativeString candidate = randomHiddenName(random);
        file.reset(::openat(folder.get(), candidate.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.get() >= 0) {
            temporary = candidate;
            return 0;
        }
        if (errno != EEXIST)
            break;
    }
    return errno;
}

void ReplacingFile::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_native->file.get(), data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("write", lastSystemError());
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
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
        const NativeString candidate = randomHiddenName(random);
        error = linkUnnamedAs(candidate);
        if (error == 0)
            temporary = candidate;
    }
    return error;
}

void ReplacingFile::commit()
{
    Native& native = *m_native;
    if (::fsync(native.file.get()) != 0)
        fail("write", lastSystemError());
    if (native.temporary.empty()) {
        // Where nothing has the name yet, the file takes it at once; otherwise it takes a
        // temporary name first and then the target's place in one rename.
        int error = native.linkUnnamedAs(native.name);
        if (error == EEXIST)
            error = native.linkUnnamedAsTemporary();
        if (error != 0)
            fail("create", errorOf(error));
    }
    native.file.reset();
    if (!native.temporary.empty()) {
        if (::renameat(native.folder.get(), native.temporary.c_str(), native.folder.get(),
                       native.name.c_str()) != 0)
            fail("create", lastSystemError());
        native.temporary.clear();
    }
    // Makes the new name last through a power cut. The playlist is in place by now, so a
    // folder that cannot be synced is no failure of the run.
    Descriptor synced(::openat(native.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.get() >= 0)
        ::fsync(synced.get());
}

} // namespace sorvane
