#include "system/storage_root.h"

namespace sorvane {

// A drive letter's root or a network share, read from the path's text.
NativeString storageRootOf(const NativeString& path)
{
    const std::size_t root = rootLength(path);
    return root == 0 ? path : path.substr(0, root);
}

} // namespace sorvane
