#pragma once

#include "native_string.h"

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

} // namespace sorvane
