/*
 * Turns the kernel's mount table into the list of drives. list() reads the device labels and the
 * table, then hands them with the working folder to drivesOfMountInfo, which drops hidden mounts,
 * picks the ones to show and shapes each into a Volume. What depends on devices is asked through
 * DeviceFacts, so the choice works on whatever text and facts it is given. The object keeps only
 * the working folder, set when it is built.
 */
#include "system/volumes_linux.h"

#include "system/block_devices_linux.h"
#include "system/error.h"
#include "system/mount_table_linux.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace sorvane {
namespace {

const char* const mountInfoFile = "/proc/self/mountinfo";

bool isNetworkFileSystem(const std::string& type)
{
    // Types are compared whole, so a FUSE file system counts only under its full name, such as
    // "fuse.sshfs".
    static const std::set<std::string> network = {"nfs",  "nfs4",  "cifs",
                                                  "smb3", "smbfs", "fuse.sshfs"};
    return network.contains(type);
}

bool isBrowsableFileSystem(const std::string& type)
{
    static const std::set<std::string> local = {
        "ext2",  "ext3",    "ext4",  "xfs",      "btrfs",   "vfat",    "msdos",
        "exfat", "ntfs",    "ntfs3", "fuseblk",  "iso9660", "udf",     "f2fs",
        "hfs",   "hfsplus", "jfs",   "reiserfs", "zfs",     "bcachefs"};
    return local.contains(type) || isNetworkFileSystem(type);
}

bool isMediaPlace(const NativeString& mountPoint)
{
    return folderIsWithin(mountPoint, "/media") || folderIsWithin(mountPoint, "/run/media");
}

// Where file managers look for drives; system mounts such as /boot or /var/... lie elsewhere.
bool isBrowsablePlace(const NativeString& mountPoint)
{
    // A mount directly on "/mnt" or "/home" counts too, since folderIsWithin accepts the root
    // itself.
    return isMediaPlace(mountPoint) || folderIsWithin(mountPoint, "/mnt") ||
           folderIsWithin(mountPoint, "/home");
}

// A later mount on a mount point hides the earlier ones.
std::vector<MountEntry> visibleMounts(std::vector<MountEntry> entries)
{
    // Entries are taken in table order, so a second mount on "/mnt" replaces the first. The map's
    // ordering by mount point also gives the result its order.
    std::map<NativeString, MountEntry> byMountPoint;
    for (MountEntry& entry : entries)
        byMountPoint.insert_or_assign(entry.mountPoint, std::move(entry));
    std::vector<MountEntry> visible;
    visible.reserve(byMountPoint.size());
    for (auto& [mountPoint, entry] : byMountPoint)
        visible.push_back(std::move(entry));
    return visible;
}

Volume driveOf(const MountEntry& mount, const DeviceFacts& devices)
{
    // The text starts as the bare mount point and gains the label only where there is one.
    Volume volume{mount.mountPoint, mount.mountPoint, VolumeKind::Fixed};
    const NativeString label = devices.labelOf(mount.source);
    if (!label.empty())
        volume.text += " [" + label + "]";
    // The network test comes first, so an NFS share mounted under /media is Network and not
    // Removable.
    if (isNetworkFileSystem(mount.fileSystemType))
        volume.kind = VolumeKind::Network;
    else if (isMediaPlace(mount.mountPoint) || devices.isRemovable(mount.source))
        volume.kind = VolumeKind::Removable;
    return volume;
}

Error mountInfoFailure(const std::error_code& reason)
{
    return Error(std::string("Cannot read the mounted drives from ") + mountInfoFile + ": " +
                 systemReason(reason) + ".");
}

bool isDeviceFile(const NativeString& source)
{
    return source.starts_with("/dev/");
}

} // namespace

std::string readMountInfo()
{
    const int file = open(mountInfoFile, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        throw mountInfoFailure(lastSystemError());
    std::string text;
    std::array<char, 16384> buffer;
    // One read may return only part of the table, so the loop goes on until a read gives 0 bytes.
    // A read interrupted by a signal is simply repeated.
    for (;;) {
        const ssize_t count = read(file, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            // Taken before close, which may overwrite errno.
            const std::error_code reason = lastSystemError();
            close(file);
            throw mountInfoFailure(reason);
        }
        if (count == 0)
            break;
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(file);
    return text;
}

std::vector<Volume> drivesOfMountInfo(std::string_view mountInfo, const NativeString& workingFolder,
                                      const DeviceFacts& devices)
{
    // Sorted by mount point, so "/" comes first.
    const std::vector<MountEntry> mounts = visibleMounts(parseMountInfo(mountInfo));
    // Points into mounts and is compared by address below, so mounts must stay unchanged until the
    // loop ends. It is null when no mount holds the working folder.
    const MountEntry* workingMount =
        deepestContaining(mounts, &MountEntry::mountPoint, workingFolder);
    std::vector<Volume> drives;
    for (const MountEntry& mount : mounts) {
        // The root and the working folder's mount count whatever their type: a tmpfs on "/tmp" is
        // listed only while it holds the working folder. Others need both a known type and a usual
        // place, so an ext4 "/boot" is left out.
        const bool isDrive =
            mount.mountPoint == "/" || &mount == workingMount ||
            (isBrowsableFileSystem(mount.fileSystemType) && isBrowsablePlace(mount.mountPoint));
        if (isDrive)
            drives.push_back(driveOf(mount, devices));
    }
    return drives;
}

std::vector<Volume> LinuxVolumes::list() const
{
    // Read once for the whole list. The lambda below refers to this local, so devices must not
    // outlive the call.
    const auto labels = readDeviceLabels("/dev/disk/by-label");
    const DeviceFacts devices{[&labels](const NativeString& source) {
                                  // Sources such as "tmpfs" or "server:/music" name no device
                                  // file, so they have no label to look up.
                                  if (!isDeviceFile(source))
                                      return NativeString();
                                  const auto found = labels.find(canonicalDevice(source));
                                  return found == labels.end() ? NativeString() : found->second;
                              },
                              [](const NativeString& source) {
                                  return isDeviceFile(source) && deviceIsRemovable(source);
                              }};
    return drivesOfMountInfo(readMountInfo(), workingFolder(), devices);
}

LinuxVolumes::LinuxVolumes()
{
    // With an error code, current_path reports a removed folder here instead of throwing.
    std::error_code gone;
    const std::filesystem::path working = std::filesystem::current_path(gone);
    m_workingFolder = gone ? NativeString(1, pathSeparator) : working.native();
}

std::unique_ptr<Volumes> systemVolumes()
{
    return std::make_unique<LinuxVolumes>();
}

} // namespace sorvane
