#pragma once

#include "system/native_string.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvane {

// One mount as /proc/self/mountinfo lists it, its octal escapes ("\040" for a space) decoded.
struct MountEntry
{
    NativeString mountPoint;
    std::string fileSystemType;
    NativeString source;

    friend bool operator==(const MountEntry&, const MountEntry&) = default;
};

// The mounts of a mountinfo text in the order listed; lines that are not well formed are skipped.
std::vector<MountEntry> parseMountInfo(std::string_view text);

} // namespace sorvane
