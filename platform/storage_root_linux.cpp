/*
 * Finds the mount point of the deepest mount that contains the path, from a mount list parsed on
 * each call.
 */
#include "mount_table.h"
#include "storage_root.h"
#include "volumes_linux.h"

namespace sorvane {

NativeString storageRootOf(const NativeString& path)
{
    const std::vector<MountEntry> mounts = parseMountInfo(readMountInfo());
    const MountEntry* deepest = deepestContaining(mounts, &MountEntry::mountPoint, path);
    return deepest ? deepest->mountPoint : path;
}

} // namespace sorvane
