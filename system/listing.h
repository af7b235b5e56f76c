#pragma once

#include "system/native_string.h"

#include <vector>

namespace sorvane {

class TaskProgress;

// Whether a folder list holds the hidden folders, which it leaves out unless the user asks.
enum class HiddenFolders { LeftOut, Listed };

// The names of the subfolders of a folder (links to folders included, hidden ones as asked),
// sorted as people read them (sortNames). Throws std::system_error with the system's reason
// when it cannot be read. Given a task's progress, each entry read is a step of it.
std::vector<NativeString> listSubfolders(const NativeString& folder,
                                         HiddenFolders hidden = HiddenFolders::LeftOut,
                                         TaskProgress* progress = nullptr);

// The candidate files of a folder: regular files and links to them whose names match the pattern
// without regard to case; hidden files and names holding a control character are left out.
// Sorted as people read them (sortNames), no limit on the count. Throws std::system_error when
// the folder cannot be read.
std::vector<NativeString> listCandidateFiles(const NativeString& folder,
                                             const NativeString& pattern,
                                             TaskProgress* progress = nullptr);

// A file name pattern as a file list takes it: "*" any run, "?" any one character, without
// regard to case; "*.*" matches every name.
bool matchesPattern(NativeStringView name, NativeStringView pattern);

} // namespace sorvane
