#pragma once

#include "native_string.h"

#include <string>

namespace sorvane {

// Whether a name holds a control character (below U+0020, or DEL), which no playlist line or
// file list can show.
bool holdsControlCharacter(NativeStringView name);

// Why a name typed for a new file (its folder part included) cannot be used, as a clause that
// follows "The playlist name ...", or an empty string when the system may hold it.
std::string typedNameRefusal(NativeStringView name);

// The rules of this system alone, beyond the control characters; one file for each system.
std::string systemTypedNameRefusal(NativeStringView name);

// A folder path in the one form the choosers report: no "." or ".." parts, no doubled or
// trailing separator (a drive's root keeps its own).
NativeString normalFolderPath(const NativeString& folder);

// The folder that a name typed for a new file in a folder puts the file in, by text alone: the
// folder itself for a name without a folder part, otherwise the folder joined with that part in
// the normal form (never above the root). Links on the way may lead elsewhere.
NativeString landingFolder(const NativeString& folder, const NativeString& typedName);

} // namespace sorvane
