#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sorvane {

// Paths and file names as the file system holds them: bytes on Linux, UTF-16 on Windows.
// They never pass through QString, which would damage names that are not valid UTF-8.
using NativeString = std::filesystem::path::string_type;
using NativeChar = std::filesystem::path::value_type;
using NativeStringView = std::basic_string_view<NativeChar>;

inline constexpr NativeChar pathSeparator = std::filesystem::path::preferred_separator;

// Folder, separator, name, joined as text. On Linux the root gets no second separator, since
// "//song.mp3" names a network host to common players.
NativeString joinPath(const NativeString& folder, const NativeString& name);

// Whether a character separates the parts of a path: "/" on Linux; "\" and "/" on Windows.
bool isPathSeparator(NativeChar character);

// The length of the root a full path begins with, its separator included: "/" on Linux; "C:\"
// or "\\server\share\" on Windows. 0 for a path that is not full.
std::size_t rootLength(NativeStringView path);

// A native string as UTF-8 text for messages shown to the user.
std::string displayText(const NativeString& text);

// A path as UTF-8 text for messages, as a person would type it: on Windows the second separator
// that joining puts after a root ("C:\\song.mp3") is dropped, though the file operation keeps it.
// Linux joins the root with one separator, so its paths show unchanged.
std::string displayPath(const NativeString& path);

// UTF-8 text from the program itself (captions, the offered playlist name) as a native string.
NativeString nativeText(std::string_view utf8);

} // namespace sorvane
