#pragma once

#include "system/native_string.h"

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

} // namespace sorvane
