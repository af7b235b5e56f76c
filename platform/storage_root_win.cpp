#include "storage_root.h"

#include <filesystem>

namespace sorvane {

// A drive letter's root or a network share, read from the path itself.
NativeString storageRootOf(const NativeString& path)
{
    const NativeString root = std::filesystem::path(path).root_path().native();
    return root.empty() ? path : root;
}

} // namespace sorvane
