#pragma once

#include "system/native_string.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>

namespace sorvane {

// What makes two paths lead to one file: the same identity, whatever the names on the way.
struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t number = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The outcome of measuring a file: its length in bytes and its identity, or the failure that
// stopped the measuring.
struct FileLength
{
    std::int64_t bytes = 0;
    std::error_code error;
    FileIdentity identity;
};

// A folder held open, so that its files are measured by name alone: no path is built or looked
// up for each, so a long folder path costs nothing and cannot make one too long. It may be used
// from several threads at once.
class MeasuredFolder
{
public:
    // Never throws: a folder that cannot be opened gives its failure for every file in it.
    explicit MeasuredFolder(const NativeString& path) noexcept;
    ~MeasuredFolder();
    MeasuredFolder(const MeasuredFolder&) = delete;
    MeasuredFolder& operator=(const MeasuredFolder&) = delete;

    // The length of the file of that name, links followed. 64-bit, so files of 4 GiB and more
    // are measured as they are. A folder gives a failure of its own, which isNoLongerAFile tells.
    FileLength lengthOf(const NativeString& name) const noexcept;

private:
    // The open folder as each system holds it.
    struct Native;

    std::unique_ptr<Native> m_native;
};

// The identity of the file a path leads to, links followed; nothing when it leads nowhere.
std::optional<FileIdentity> fileIdentity(const NativeString& path) noexcept;

// Whether anything has the path's name, a link that leads nowhere included.
bool entryExists(const NativeString& path) noexcept;

// Whether a new file may take a path's place: no error when the path names nothing yet or an
// entry that is not a folder (a link counts as itself), otherwise the system's failure for a
// folder in the way (is a directory; access denied on Windows), or why the path cannot be
// looked up (not a directory, name too long, permission denied ...). A missing folder on the
// way gives no error; creating the file then reports it.
std::error_code replaceableError(const NativeString& path) noexcept;

// Whether a file's failure says that its name no longer leads to a file: the file is gone, a
// folder on its way is no longer one, or a folder has taken its place.
bool isNoLongerAFile(const std::error_code& failure) noexcept;

} // namespace sorvane
