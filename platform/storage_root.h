#pragma once

#include "native_string.h"

namespace sorvane {

// The root of the mounted file system that holds a path, found from the system's table of mounts
// without touching the file system itself, so that it answers even for a drive that does not.
// The path itself when no mount holds it.
NativeString storageRootOf(const NativeString& path);

} // namespace sorvane
