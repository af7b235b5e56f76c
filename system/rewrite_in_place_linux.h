#pragma once

#include "system/descriptor_posix.h"
#include "system/native_string.h"

#include <cstddef>
#include <string>

namespace sorvane {

// Where the folder takes no new file, the old playlist itself is written over.

// Opens the folder's entry of that name for writing over it, where it is a regular file and not
// a link; false otherwise, with `file` closed. Throws Error, naming `target`, when the file has
// other names (hard links).
bool openForRewriting(int folder, const NativeString& name, const NativeString& target,
                      Descriptor& file);

// 0 when the file has room for `length` bytes to be written over it, otherwise the errno.
int reserveForRewriting(int file, std::size_t length);

// Writes the bytes over the file from its start, cuts it to their length and puts it on disk;
// 0 or the errno.
int writeOver(int file, const std::string& bytes);

} // namespace sorvane
