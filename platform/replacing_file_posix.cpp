#include "replacing_file.h"

#include "error.h"
#include "file_services.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>

namespace sorvane {

namespace {

constexpr int namingAttempts = 100;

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

} // namespace

void ReplacingFile::Descriptor::reset(int descriptor)
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = descriptor;
}

ReplacingFile::ReplacingFile(NativeString target)
    : m_target(std::move(target)), m_name(namePartOf(m_target))
{
    if (const int error = replaceableError(m_target))
        fail("create", error);
    // Names inside the folder are used from here on, so a temporary name never makes a path
    // longer than the target's.
    m_folder.reset(::open(folderPartOf(m_target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (m_folder.get() < 0)
        fail("create", errno);
    // 0666 lets the umask decide, as for any newly created file.
    m_file.reset(::openat(m_folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (m_file.get() >= 0)
        return;
    if (!unnamedFilesUnsupported(errno))
        fail("create", errno);
    createNamedTemporary();
}

ReplacingFile::~ReplacingFile()
{
    m_file.reset();
    if (!m_temporary.empty())
        ::unlinkat(m_folder.get(), m_temporary.c_str(), 0);
}

void ReplacingFile::createNamedTemporary()
{
    std::random_device random;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const NativeString name = randomHiddenName(random);
        m_file.reset(
            ::openat(m_folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (m_file.get() >= 0) {
            m_temporary = name;
            return;
        }
        if (errno != EEXIST)
            break;
    }
    fail("create", errno);
}

void ReplacingFile::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_file.get(), data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("write", errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

int ReplacingFile::linkUnnamedAs(const NativeString& name) const
{
    // Linking a descriptor directly needs a privilege that the /proc path does not.
    if (::linkat(m_file.get(), "", m_folder.get(), name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    const std::string open = "/proc/self/fd/" + std::to_string(m_file.get());
    if (::linkat(AT_FDCWD, open.c_str(), m_folder.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

void ReplacingFile::linkUnnamedAsTemporary()
{
    std::random_device random;
    int error = EEXIST;
    for (int attempt = 0; attempt < namingAttempts && error == EEXIST; ++attempt) {
        const NativeString name = randomHiddenName(random);
        error = linkUnnamedAs(name);
        if (error == 0)
            m_temporary = name;
    }
    if (error != 0)
        fail("create", error);
}

void ReplacingFile::commit()
{
    if (::fsync(m_file.get()) != 0)
        fail("write", errno);
    if (m_temporary.empty()) {
        // Where nothing has the name yet, the file takes it at once; otherwise it takes a
        // temporary name first and then the target's place in one rename.
        const int error = linkUnnamedAs(m_name);
        if (error != 0 && error != EEXIST)
            fail("create", error);
        if (error == EEXIST)
            linkUnnamedAsTemporary();
    }
    m_file.reset();
    if (!m_temporary.empty()) {
        if (::renameat(m_folder.get(), m_temporary.c_str(), m_folder.get(), m_name.c_str()) != 0)
            fail("create", errno);
        m_temporary.clear();
    }
    // Makes the new name last through a power cut. The playlist is in place by now, so a
    // folder that cannot be synced is no failure of the run.
    Descriptor folder(::openat(m_folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

void ReplacingFile::fail(const char* action, int errorCode) const
{
    throw Error(std::string("Cannot ") + action + " " + displayText(m_target) + ": " +
                systemReason(errorCode));
}

} // namespace sorvane
