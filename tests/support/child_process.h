#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace sorvane::test {

// Runs the body in a forked child and returns the text it returned, so that a test can change
// what only a child may change (its user, limits, mounts, root) and still look at the outcome.
// The child leaves with _exit, so nothing of the test framework runs twice. Throws when the body
// threw or the child died.
std::string runInChild(const std::function<std::string()>& body);

// As runInChild, in a child that meets file permissions as any user does: as root, it first
// becomes nobody (65534) for good.
std::string runUnprivileged(const std::function<std::string()>& body);

// Gives the calling process private namespaces of the given kinds (CLONE_NEWNS ...). A process
// that is not root also gets a user namespace in which it is root, so the test needs no sudo.
void enterPrivateNamespaces(int kinds);

// Mounts a fresh tmpfs with the given options ("size=64k,mode=0755") over the folder, seen only by
// the calling process and the children it starts from then on: for a child that needs a small
// disk, or a file system known to have unnamed files. It goes when they have ended.
void mountPrivateTmpfs(const std::filesystem::path& folder, const std::string& options);

// As the unprivileged user nobody for the rest of the scope, when running as root; a process
// that is not root already meets file permissions. Permissions are checked against the
// effective ids, so the saved root ids allow switching back.
class UnprivilegedScope
{
public:
    UnprivilegedScope();
    ~UnprivilegedScope();
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

private:
    bool m_dropped = false;
};

} // namespace sorvane::test
