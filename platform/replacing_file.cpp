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

constexpr int creationAttempts = 100;

// A hidden name of fixed, short length, so that it fits wherever the target's name fits and
// stays out of the file lists.
NativeString temporaryNameBeside(const NativeString& target, std::random_device& random)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    NativeString name = target.substr(0, target.rfind(pathSeparator) + 1) + ".sorvane-";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof digits - 2);
    for (int i = 0; i < 10; ++i)
        name += digits[pick(random)];
    return name;
}

// Makes the rename itself last through a power cut. The playlist is in place by now, so a folder
// that cannot be synced is no failure of the run.
void syncFolderOf(const NativeString& target)
{
    const NativeString folder = target.substr(0, target.rfind(pathSeparator) + 1);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

ReplacingFile::ReplacingFile(NativeString target) : m_target(std::move(target))
{
    if (const int error = replaceableError(m_target))
        fail("create", error);

    std::random_device random;
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        m_temporary = temporaryNameBeside(m_target, random);
        // 0666 lets the umask decide, as for any newly created file.
        m_descriptor = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor >= 0)
            return;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    m_temporary.clear();
    fail("create", error);
}

ReplacingFile::~ReplacingFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
}

void ReplacingFile::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("write", errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ReplacingFile::commit()
{
    if (::fsync(m_descriptor) != 0)
        fail("write", errno);
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0)
        fail("write", errno);
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        fail("create", errno);
    m_temporary.clear();
    syncFolderOf(m_target);
}

void ReplacingFile::fail(const char* action, int errorCode) const
{
    throw Error(std::string("Cannot ") + action + " " + displayText(m_target) + ": " +
                systemReason(errorCode));
}

} // namespace sorvane
