#pragma once

#include "system/native_string.h"

#include <optional>
#include <string>

namespace sorvane {

// Windows' ANSI code page, in which a playlist's text goes out there.

// The text in the ANSI code page, or nothing when a character has no place in it. No best-fit
// look-alikes: "é" for "ė" would name another file, or none.
std::optional<std::string> inAnsiCodePage(NativeStringView text);

// How a message names the code page: "the code page 1252".
std::string ansiCodePageName();

// The short 8.3 form of the last part of a full path, or an empty string when it has none.
NativeString shortNameOf(const NativeString& path);

} // namespace sorvane
