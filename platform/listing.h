#pragma once

#include "native_string.h"

#include <vector>

namespace sorvane {

// The names of the subfolders of a folder (links to folders included, hidden ones left out),
// in natural order. Throws std::system_error with the system's reason when it cannot be read.
std::vector<NativeString> listSubfolders(const NativeString& folder);

// The candidate files of a folder: regular files and links to them whose names match the pattern
// without regard to case; hidden files and names holding a control character are left out.
// Natural order, no limit on the count. Throws std::system_error when the folder cannot be read.
std::vector<NativeString> listCandidateFiles(const NativeString& folder,
                                             const NativeString& pattern);

// A file name pattern as a file list takes it: "*" any run, "?" any one character, without
// regard to case; "*.*" matches every name.
bool matchesPattern(NativeStringView name, NativeStringView pattern);

// The order of a file manager: letters without regard to case, runs of digits by value
// ("Track 2" before "Track 10"), ties broken by the exact name.
bool naturalLess(const NativeString& a, const NativeString& b);

} // namespace sorvane
