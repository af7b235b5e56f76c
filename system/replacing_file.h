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
// A writer destroyed uncommitted leaves nothing behind. A program killed on the way can leave its
// hidden file: where the file system has no unnamed files, at any moment of the writing; where it
// has them, between giving the finished file a hidden name and moving it into place. Each run
// holds its hidden file locked (on Windows: open without sharing) until it has the target's
// name, and every run that can make a new file in a folder removes the hidden files of our name
// there that no run holds (one it cannot open or lock stays). The new file gets the permissions
// any new file gets.
//
// On Linux, where the folder takes no new file but the old one is a regular file the user may
// write, that file itself is written over at commit(): its new length is reserved first, so that
// a full disk fails with the old bytes whole, then the new bytes are written over the old ones,
// the file is cut to their length and flushed. A kill or power cut during that write leaves the
// new beginning over the old rest; where the file system can reserve nothing, or writes changed
// blocks afresh (copy-on-write), a disk that fills meanwhile can cut the write short as well, and
// the failure then says that the old file may be partly written over.
// Once the write has begun the run can no longer be given up. The file keeps its own permissions
// then, and flush() has nothing to do. A file that has other names (hard links) is refused
// instead, as writing over it would change it under those names too.
//
// Every failure throws Error naming the target and why: mostly the system's reason.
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

    // Throws "Cannot <action> <target>: <reason>", and ". <outcome>" where one is given.
    [[noreturn]] void fail(const char* action, const std::error_code& reason,
                           const char* outcome = nullptr) const;

    NativeString m_target;
    std::unique_ptr<Native> m_native;
};

} // namespace sorvane
