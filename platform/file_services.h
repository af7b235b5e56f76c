#pragma once

#include "native_string.h"

#include <cstdint>

namespace sorvane {

// The outcome of measuring a file: its length in bytes, or the errno that stopped the measuring.
struct FileLength
{
    std::int64_t bytes = 0;
    int error = 0;
};

// The length of the file a path names, links followed. 64-bit, so files of 4 GiB and more are
// measured as they are. A folder gives EISDIR.
FileLength fileLength(const NativeString& path) noexcept;

// Whether a new file may take a path's place: 0 when the path names nothing yet or an entry that
// is not a folder (a link counts as itself), otherwise the errno: EISDIR for a folder, or why the
// path cannot be looked up (ENOTDIR, ENAMETOOLONG, EACCES ...). A missing folder on the way
// gives 0; creating the file then reports it.
int replaceableError(const NativeString& path) noexcept;

} // namespace sorvane
