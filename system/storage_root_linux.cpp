/*
 * Picks the deepest mount point containing the path: with / and /mnt/usb mounted, /mnt/usb/a gives
 * /mnt/usb.
 */
#include "system/mount_table_linux.h"
#include "system/storage_root.h"
#include "system/volumes_linux.h"

namespace sorvane {

NativeString storageRootOf(const NativeString& path)
{
    const std::vector<MountEntry> mounts = parseMountInfo(readMountInfo());
    const MountEntry* deepest = deepestContaining(mounts, &MountEntry::mountPoint, path);
    return deepest ? deepest->mountPoint : path;
}

} // namespace sorvane
