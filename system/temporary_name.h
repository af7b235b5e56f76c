#pragma once

#include "system/native_string.h"

#include <random>

namespace sorvane {

// The names of the temporary files a playlist is written into before it takes its place:
// ".sorvane-" and ten of 0-9 and a-z. A hidden name of fixed, short length, so that it stays out
// of the file lists, and one that a later run can tell for ours.
NativeString temporaryNamePrefix();
NativeString randomTemporaryName(std::random_device& random);
bool isTemporaryName(NativeStringView name);

} // namespace sorvane
