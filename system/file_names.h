#pragma once

#include "system/native_string.h"

#include <string>

namespace sorvane {

// Whether a text holds a carriage return or a line feed, which would split a playlist line in two
// that name nothing.
bool holdsLineBreak(NativeStringView text);

// A file name for a message, its control characters (below U+0020, and DEL) shown as escapes
// ("\n", "\r", "\t", "\x1b"), so that the message keeps its lines and shows what the name holds.
std::string visibleName(const NativeString& name);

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
