#pragma once

#include "system/descriptor_posix.h"
#include "system/native_string.h"

#include <thread>

namespace sorvane {

// The hidden temporary files a new playlist takes a name under before the target's (see
// temporary_name.h). A run holds its own with flock for as long as it has it open, so that
// another run can tell the files a killed run left from the ones still being written.

// How many random names are tried before a folder is taken for one that gives none.
inline constexpr int namingAttempts = 100;

// Holds a temporary file as being written, for as long as its descriptor is open; false only
// when another process holds it. Where the file system holds no files, no run can hold a file
// to remove it either.
bool holdAsWritten(int descriptor);

// Creates a file of a temporary name in the folder, exclusively, and holds it as being written:
// for file systems without unnamed files. 0 with the file open in `file` and its name in `name`,
// otherwise the errno.
int createNamedTemporary(int folder, Descriptor& file, NativeString& name);

// Removes the temporary files in the folder that no run holds, on a thread of its own where the
// system gives one; that thread is returned, to be joined before the folder closes.
std::jthread startClearing(int folder);

} // namespace sorvane
