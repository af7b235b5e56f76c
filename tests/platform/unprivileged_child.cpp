/*
 * Runs a function in a forked child without root's rights and brings its text back through a pipe.
 * This lets tests of folder permissions mean something under root, which permission bits do not
 * stop. The two folder functions set the permissions such a child meets.
 */
#include "unprivileged_child.h"

#include <cerrno>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace sorvane::test {
namespace {

constexpr uid_t nobody = 65534;

void dropPrivileges()
{
    if (geteuid() != 0)
        return;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
        throw std::system_error(errno, std::system_category(), "cannot become nobody");
}

void writeAll(int descriptor, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return;
        // A write may take only part of the text, so the next one starts where it stopped.
        done += static_cast<std::size_t>(written);
    }
}

std::string readAll(int descriptor)
{
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(descriptor, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return text;
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace

std::string runUnprivileged(const std::function<std::string()>& body)
{
    int channel[2];
    if (pipe(channel) != 0)
        throw std::system_error(errno, std::system_category(), "pipe");
    const pid_t child = fork();
    if (child < 0)
        throw std::system_error(errno, std::system_category(), "fork");
    if (child == 0) {
        close(channel[0]);
        std::string text;
        try {
            dropPrivileges();
            text = body();
        } catch (const std::exception& failure) {
            text = std::string("the child failed: ") + failure.what();
        }
        writeAll(channel[1], text);
        // Leaves without running the test framework's exit handlers a second time.
        _exit(0);
    }
    // The parent's own write end must go first, or readAll would never see the end of the pipe.
    // Reading comes before waitpid because a text larger than the pipe holds would block the child
    // while the parent waited for it.
    close(channel[1]);
    const std::string text = readAll(channel[0]);
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // An exception caught in the child still exits with 0 and returns its message as the text;
    // only a signal or another exit code ends here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended abnormally";
    return text;
}

void openToEveryone(const std::filesystem::path& folder)
{
    using std::filesystem::perms;
    // Adding keeps the owner's bits: a folder of mode 0700 becomes 0755.
    std::filesystem::permissions(
        folder, perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
        std::filesystem::perm_options::add);
}

void closeToEveryone(const std::filesystem::path& folder)
{
    std::filesystem::permissions(folder, std::filesystem::perms::none);
}

} // namespace sorvane::test
