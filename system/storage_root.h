#pragma once

#include "system/native_string.h"

namespace sorvane {

// The root of the drive or mounted file system that holds a path, found without touching the file
// system itself (from the table of mounts, or the path's own root), so that it answers even for a
// drive that does not. The path itself when nothing holds it.
NativeString storageRootOf(const NativeString& path);

} // namespace sorvane
