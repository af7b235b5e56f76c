/*
 * Checks which mounts of a Linux system are offered as drives, and with what text and kind. Most
 * tests pass drivesOfMountInfo a mount table as text, a working folder and made-up device facts,
 * so the result does not depend on the machine. The last two build LinuxVolumes on the running
 * system and check only what must hold on whatever machine that is.
 */
#include "system/volumes_linux.h"
#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace sorvane::test {
namespace {

using Drives = std::vector<Volume>;
constexpr auto Fixed = VolumeKind::Fixed;
constexpr auto Removable = VolumeKind::Removable;
constexpr auto Network = VolumeKind::Network;

// Labels and removable disks as the test's made-up machine has them.
DeviceFacts facts(std::map<NativeString, NativeString> labels,
                  std::vector<NativeString> removable = {})
{
    // Both functions hold copies of their data, so the result may outlive the arguments. A source
    // that is not listed has an empty label and is not removable.
    return {[labels](const NativeString& source) {
                const auto found = labels.find(source);
                return found == labels.end() ? NativeString() : found->second;
            },
            [removable](const NativeString& source) {
                return std::find(removable.begin(), removable.end(), source) != removable.end();
            }};
}

// Each line has the form of the kernel's mountinfo. The mount point is the fifth field; the file
// system's type and its source follow the lone "-", because the number of fields before it varies:
// "shared:1" is there in this table and missing in the ones below.
const char* const desktopTable =
    "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
    "23 22 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
    "24 22 0:22 / /sys rw,nosuid,nodev,noexec,relatime shared:2 - sysfs sysfs rw\n"
    "25 22 0:5 / /dev rw,nosuid shared:8 - devtmpfs udev rw,size=8000000k\n"
    "26 22 0:25 / /run rw,nosuid,nodev shared:14 - tmpfs tmpfs rw,mode=755\n"
    "27 24 0:26 / /sys/fs/cgroup rw shared:9 - cgroup2 cgroup2 rw\n"
    "30 22 7:1 / /snap/core22/1380 ro,nodev,relatime shared:15 - squashfs /dev/loop1 ro\n"
    "31 22 259:1 / /boot/efi rw,relatime shared:16 - vfat /dev/nvme0n1p1 rw\n"
    "32 22 259:3 / /home rw,relatime shared:17 - ext4 /dev/nvme0n1p3 rw\n"
    "33 22 259:4 / /var/lib/docker rw,relatime shared:18 - btrfs /dev/nvme0n1p4 rw\n"
    "34 22 0:40 / /tmp rw,nosuid,nodev shared:19 - tmpfs tmpfs rw\n"
    "35 26 8:17 / /run/media/anna/STICK rw,nosuid,nodev shared:250 - vfat /dev/sdb1 rw\n"
    "36 22 11:0 / /media/cdrom ro,nosuid,nodev shared:251 - iso9660 /dev/sr0 ro\n"
    "37 22 0:50 / /mnt/nas rw,relatime shared:252 - nfs4 nas:/export/music rw\n"
    "38 22 8:33 / /mnt/backup rw,relatime shared:253 - ext4 /dev/sdc1 rw\n"
    "39 26 0:51 / /run/user/1000/gvfs rw,nosuid,nodev shared:254 - fuse.gvfsd-fuse gvfsd-fuse rw\n";

TEST(LinuxDrives, desktopListsRootHomeMediaAndMountsUnderMnt)
{
    // The EFI partition has a label too, yet /boot/efi is not expected as a drive: a label alone
    // does not make one. Only /dev/sdc1 is named removable here, so the stick and the disc must be
    // told as removable from their lines in the table.
    const auto devices = facts({{"/dev/nvme0n1p2", "system"},
                                {"/dev/sdb1", "STICK"},
                                {"/dev/sr0", "Greatest Hits"},
                                {"/dev/nvme0n1p1", "EFI"}},
                               {"/dev/sdc1"});
    // The drives come sorted by mount point, not in the table's order, where the stick's line
    // stands before the disc's.
    EXPECT_EQ(drivesOfMountInfo(desktopTable, "/home/anna", devices),
              (Drives{{"/", "/ [system]", Fixed},
                      {"/home", "/home", Fixed},
                      {"/media/cdrom", "/media/cdrom [Greatest Hits]", Removable},
                      {"/mnt/backup", "/mnt/backup", Removable},
                      {"/mnt/nas", "/mnt/nas", Network},
                      {"/run/media/anna/STICK", "/run/media/anna/STICK [STICK]", Removable}}));
}

// The root of a container is an overlay, and a bind mount holds the work.
TEST(LinuxDrives, containerListsOverlayRootAndTheWorkingFoldersMount)
{
    // /etc/hosts is a single file mounted from the disk that also holds /work, and it must not be
    // listed.
    const char* table =
        "500 400 0:60 / / rw,relatime - overlay overlay rw,lowerdir=/l,upperdir=/u,workdir=/w\n"
        "501 500 0:61 / /proc rw,nosuid,nodev,noexec,relatime - proc proc rw\n"
        "502 500 0:62 / /dev rw,nosuid - tmpfs tmpfs rw,size=65536k,mode=755\n"
        "503 500 254:1 /var/lib/docker/containers/abc/hosts /etc/hosts rw - ext4 /dev/vda1 rw\n"
        "504 500 254:1 /srv/work /work rw,relatime - ext4 /dev/vda1 rw\n";
    EXPECT_EQ(drivesOfMountInfo(table, "/work/project", facts({})),
              (Drives{{"/", "/", Fixed}, {"/work", "/work", Fixed}}));
    // With the working folder elsewhere, /work is no drive: only the work done inside it had put
    // it on the list.
    EXPECT_EQ(drivesOfMountInfo(table, "/root", facts({})), (Drives{{"/", "/", Fixed}}));
}

TEST(LinuxDrives, workingFolderOnSystemMountMakesThatMountADrive)
{
    // /tmp and /boot/efi are absent from the desktop's usual list. Each joins it only while the
    // working folder lies inside, as the last check shows for /tmp.
    EXPECT_THAT(drivesOfMountInfo(desktopTable, "/tmp/session/music", facts({})),
                testing::Contains(Volume{"/tmp", "/tmp", Fixed}));
    EXPECT_THAT(drivesOfMountInfo(desktopTable, "/boot/efi/EFI", facts({})),
                testing::Contains(Volume{"/boot/efi", "/boot/efi", Fixed}));
    EXPECT_THAT(drivesOfMountInfo(desktopTable, "/home/anna", facts({})),
                testing::Not(testing::Contains(testing::Field(&Volume::mountPoint, "/tmp"))));
}

TEST(LinuxDrives, laterMountOnSameMountPointHidesEarlier)
{
    // The two sticks have different labels, so the text tells which mount was taken: "NEW" belongs
    // to the later line. The root is covered in the same way by a tmpfs and is still listed once.
    const char* table = "22 1 259:2 / / rw - ext4 /dev/vda2 rw\n"
                        "40 22 8:17 / /mnt/usb rw - ext4 /dev/sdb1 rw\n"
                        "41 22 8:33 / /mnt/usb rw - vfat /dev/sdc1 rw\n"
                        "42 22 0:40 / / rw - tmpfs tmpfs rw\n";
    EXPECT_EQ(drivesOfMountInfo(table, "/", facts({{"/dev/sdb1", "OLD"}, {"/dev/sdc1", "NEW"}})),
              (Drives{{"/", "/", Fixed}, {"/mnt/usb", "/mnt/usb [NEW]", Fixed}}));
}

TEST(LinuxDrives, escapedMountPointKeepsItsSpacesInTextAndLabel)
{
    // The table writes a space as \040, its octal code, since a bare space would end the field.
    // The root sorts first, so the stick is the entry at index 1.
    const char* table = "22 1 259:2 / / rw - ext4 /dev/vda2 rw\n"
                        "40 22 8:17 / /media/anna/My\\040Music rw - exfat /dev/sdb1 rw\n";
    EXPECT_EQ(drivesOfMountInfo(table, "/", facts({{"/dev/sdb1", "My Music"}}))[1],
              (Volume{"/media/anna/My Music", "/media/anna/My Music [My Music]", Removable}));
}

// Only the deepest mount holding the working folder is its drive, not every one above it.
TEST(LinuxDrives, onlyTheDeepestMountOfTheWorkingFolderIsAdded)
{
    // /run/user/1000/x lies under three mounts: "/", "/run" and "/run/user/1000". The root is
    // listed anyway, and of the other two only the longer path may be added.
    const char* table = "22 1 259:2 / / rw - ext4 /dev/vda2 rw\n"
                        "23 22 0:25 / /run rw - tmpfs tmpfs rw\n"
                        "24 23 0:26 / /run/user/1000 rw - tmpfs tmpfs rw\n";
    EXPECT_EQ(drivesOfMountInfo(table, "/run/user/1000/x", facts({})),
              (Drives{{"/", "/", Fixed}, {"/run/user/1000", "/run/user/1000", Fixed}}));
}

// The machine running the test: whatever it mounts, the working folder lies on a listed drive.
TEST(LinuxVolumes, listsTheDriveOfTheWorkingFolderWithTheRootFirst)
{
    const LinuxVolumes volumes;
    EXPECT_EQ(volumes.workingFolder(), std::filesystem::current_path().native());
    const auto drives = volumes.list();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().mountPoint, "/");
    // Looking up the working folder's drive must succeed even where that mount is of a kind not
    // usually listed.
    EXPECT_NO_THROW(volumes.volumeOf(volumes.workingFolder()));
}

// The folder the program started in may be removed while it runs, or even before it starts.
TEST(LinuxVolumes, keepsWorkingWhenTheWorkingFolderIsGone)
{
    const TemporaryFolder root;
    const std::filesystem::path started = root.makeFolder("album");

    // The working folder belongs to the whole process, so it is changed and removed in a child,
    // which leaves the other tests' folder alone. The child's findings come back as one text
    // joined by "|".
    const std::string seen = runInChild([&] {
        std::filesystem::current_path(started);
        // The order matters: this object is built while the folder exists and must keep its path
        // after the removal, while the one built afterwards has no folder to find and must fall
        // back to "/".
        const LinuxVolumes whileThere;
        std::filesystem::remove(started);
        const LinuxVolumes afterwards;
        return whileThere.workingFolder() + "|" + afterwards.workingFolder() + "|" +
               whileThere.list().front().mountPoint + "|" + afterwards.list().front().mountPoint;
    });

    EXPECT_EQ(seen, started.native() + "|/|/|/");
}

} // namespace
} // namespace sorvane::test
