/*
 * Gives parseMountInfo text in the layout of Linux's mountinfo and compares the mount point, type
 * and source of each entry, in the order of the lines.
 */
#include "system/mount_table_linux.h"

#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

using Entries = std::vector<MountEntry>;

TEST(MountTable, readsMountPointTypeAndSourceWhateverOptionalFieldsPrecedeThem)
{
    // The optional fields number one, none and three here; the lone "-" ends them, so type and
    // source cannot be found by a fixed position.
    const char* table =
        "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda2 rw\n"
        "40 28 0:38 / /proc rw,nosuid - proc proc rw\n"
        "61 28 8:17 / /run/media/anna/STICK rw shared:250 master:7 propagate_from:3 - vfat "
        "/dev/sdb1 rw,uid=1000\n";
    EXPECT_EQ(parseMountInfo(table), (Entries{{"/", "ext4", "/dev/vda2"},
                                              {"/proc", "proc", "proc"},
                                              {"/run/media/anna/STICK", "vfat", "/dev/sdb1"}}));
}

TEST(MountTable, decodesOctalEscapesOfMountPointAndSource)
{
    const char* table = "70 28 8:33 / /media/anna/My\\040Disk\\134x rw - ext4 /dev/disk\\040a rw\n";
    EXPECT_EQ(parseMountInfo(table), (Entries{{"/media/anna/My Disk\\x", "ext4", "/dev/disk a"}}));
}

TEST(MountTable, skipsLinesThatAreNotWellFormed)
{
    // In turn: an empty line, too few fields, no source after the type, no "-" separator. The last
    // line is good and counts although no newline ends it.
    const char* table = "\n"
                        "garbage\n"
                        "41 28 0:39 / /sys rw - sysfs\n"
                        "42 28 0:40 / /nosep rw shared:1 sysfs sysfs rw\n"
                        "28 1 254:0 / / rw - ext4 /dev/vda2 rw";
    EXPECT_EQ(parseMountInfo(table), (Entries{{"/", "ext4", "/dev/vda2"}}));
}

} // namespace
} // namespace sorvane::test
