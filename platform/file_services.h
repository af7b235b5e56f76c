#pragma once

#include "native_string.h"

#include <cstdint>
#include <system_error>

namespace sorvane {

// The outcome of measuring a file: its length in bytes, or the failure that stopped the
// measuring.
struct FileLength
{
    std::int64_t bytes = 0;
    std::error_code error;
};

// The length of the file a path names, links followed. 64-bit, so files of 4 GiB and more are
// measured as they are. A folder gives std::errc::is_a_directory.
FileLength fileLength(const NativeString& path) noexcept;

// Whether a new file may take a path's place: no error when the path names nothing yet or an
// entry that is not a folder (a link counts as itself), otherwise std::errc::is_a_directory for a
// folder, or why the path cannot be looked up (not a directory, name too long, permission
// denied ...). A missing folder on the way gives no error; creating the file then reports it.
std::error_code replaceableError(const NativeString& path) noexcept;

} // namespace sorvane
