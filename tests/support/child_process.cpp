/*
 * Forks a child for each body, carries the body's text back over a pipe, and turns the child's
 * exit status into a returned string or an exception. The namespace and mount helpers change the
 * calling process itself and have no undo here, so they belong inside such a body; the scope class
 * at the end does switch back.
 */
#include "tests/support/child_process.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sched.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace sorvane::test {

namespace {

constexpr uid_t nobody = 65534;
// The exit status by which the child says that the text in the pipe is an exception's message and
// not a result.
constexpr int bodyThrew = 3;

[[noreturn]] void throwSystemError(const char* what)
{
    throw std::system_error(errno, std::system_category(), what);
}

void writeAll(int descriptor, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // A write may take only part of the text: with 10 bytes left and 4 written, data moves on
        // by 4 and left becomes 6.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

std::string readAll(int descriptor)
{
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means that no write end is open any longer, which is why the parent closes its own
        // copy before it reads.
        if (got <= 0)
            return text;
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

void writeProcFile(const char* path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    // Closing flushes the buffer, so a refusal by the kernel shows in the stream's state before it
    // is tested.
    file.close();
    if (!file)
        throw std::runtime_error(std::string("cannot write ") + path);
}

} // namespace

std::string runInChild(const std::function<std::string()>& body)
{
    int channel[2];
    // Close-on-exec keeps a program started by the body from holding the write end open, which
    // would leave the parent reading on after the child's end.
    if (::pipe2(channel, O_CLOEXEC) != 0)
        throwSystemError("pipe2");
    const pid_t child = ::fork();
    if (child < 0)
        throwSystemError("fork");
    if (child == 0) {
        ::close(channel[0]);
        int status = 0;
        std::string text;
        try {
            text = body();
        } catch (const std::exception& failure) {
            text = failure.what();
            status = bodyThrew;
        }
        writeAll(channel[1], text);
        ::_exit(status);
    }
    ::close(channel[1]);
    // Read to the end before waiting: a text larger than the pipe's buffer blocks the child in
    // write until someone reads, and waitpid would then never return.
    const std::string text = readAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throwSystemError("waitpid");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return text;
    if (WIFEXITED(status) && WEXITSTATUS(status) == bodyThrew)
        throw std::runtime_error("in the child: " + text);
    // The number is the raw wait status, so on Linux an exit code of 1 appears as 256.
    throw std::runtime_error("the child ended abnormally, status " + std::to_string(status));
}

std::string runUnprivileged(const std::function<std::string()>& body)
{
    return runInChild([&] {
        // The groups go first, because after setuid the process no longer has the right to change
        // them.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            throwSystemError("cannot become nobody");
        return body();
    });
}

void enterPrivateNamespaces(int kinds)
{
    if (::geteuid() == 0) {
        if (::unshare(kinds) != 0)
            throwSystemError("unshare");
        return;
    }
    // Read before unshare: inside the new user namespace the ids show as the overflow id until the
    // maps are written.
    const uid_t user = ::geteuid();
    const gid_t group = ::getegid();
    if (::unshare(CLONE_NEWUSER | kinds) != 0)
        throwSystemError("unshare");
    // Without privilege the kernel accepts a gid_map only once setgroups is denied. For user 1000
    // the uid_map line is "0 1000 1": id 0 inside is 1000 outside, for one id.
    writeProcFile("/proc/self/setgroups", "deny");
    writeProcFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1");
    writeProcFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
}

void mountPrivateTmpfs(const std::filesystem::path& folder, const std::string& options)
{
    enterPrivateNamespaces(CLONE_NEWNS);
    // Keeps the mount from spreading back into the namespace the process came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("sorvane-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        throwSystemError("mount");
}

UnprivilegedScope::UnprivilegedScope()
{
    if (::geteuid() != 0)
        return;
    // The group changes while the effective user is still root; as nobody the call would be
    // refused.
    if (::setegid(nobody) != 0)
        throwSystemError("setegid");
    if (::seteuid(nobody) != 0)
        throwSystemError("seteuid");
    m_dropped = true;
}

UnprivilegedScope::~UnprivilegedScope()
{
    if (!m_dropped)
        return;
    // Back to root for the checks that follow; a child stuck as nobody could not make them.
    if (::seteuid(0) != 0 || ::setegid(0) != 0)
        std::abort();
}

} // namespace sorvane::test
