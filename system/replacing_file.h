#pragma once

#include "system/file_services.h"
#include "system/native_string.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <system_error>

namespace sorvane {

// Writes a file that replaces the one at its path in one step. The bytes go to a new file in the
// target's folder that has no name while it is written (where the file system cannot do that, a
// hidden, exclusively created one: ".sorvane-" and ten small letters or digits); flush() puts it
// on disk and commit() moves it into the target's place. Until then the old file stays whole.
// A writer destroyed uncommitted leaves nothing behind, and neither does a program killed on the
// way where the file system has unnamed files. On one without them a killed run leaves its
// hidden file; each run holds its hidden file locked (on Windows: open without sharing) until it
// has the target's name, and the next run into that folder removes the hidden files of our name
// that no run holds (one it cannot open or lock stays). The new file gets the permissions any new
// file gets.
//
// Where the folder takes no new file but the old one is a regular file the user may write, that
// file itself is written over at commit(): emptied, then written in one go and flushed, so it is
// short only while that write lasts; a failure during it can leave it short, and once it has
// begun the run can no longer be given up. The file keeps its own permissions then, and flush()
// has nothing to do.
//
// Every failure throws Error naming the target and the system's reason.
class ReplacingFile
{
public:
    explicit ReplacingFile(NativeString target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(const char* data, std::size_t size);
    // Puts what was written on disk without touching the target, so that a run may still be
    // given up after waiting for the disk.
    void flush();
    // Flushes, where flush() has not, and puts the file in the target's place.
    void commit();

    // The identity of the folder the file goes into, whatever links its path went through;
    // nothing when it cannot be told.
    std::optional<FileIdentity> folderIdentity() const noexcept;

private:
    // The open file and its folder, as each system holds them.
    struct Native;

    [[noreturn]] void fail(const char* action, const std::error_code& reason) const;

    NativeString m_target;
    std::unique_ptr<Native> m_native;
};

} // namespace sorvane
