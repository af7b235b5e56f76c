/*
 * Checks how labels and the removable flag of block devices are read, on made-up trees of files
 * and links instead of the machine's own /dev and /sys. The functions under test take the folder
 * to read as an argument, which lets each test point them at a temporary folder. Label names are
 * decoded from a table of cases, and the folder tests then check that the links are followed to
 * the right device.
 */
#include "system/block_devices_linux.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct LabelNameCase
{
    const char* name;
    NativeString encodedName;
    NativeString label;
};

class LabelName : public testing::TestWithParam<LabelNameCase>
{};

TEST_P(LabelName, decodesHexEscapes)
{
    EXPECT_EQ(decodeLabelName(GetParam().encodedName), GetParam().label);
}

// In the encoded column "\\x20" is a backslash and three more characters, while "\xC3" in the
// expected column is one real byte. An escape needs two hex digits: "\\xZZ" and the cut-off "\\x2"
// stay as they are.
const LabelNameCase labelNameCases[] = {
    {"plain", "STICK", "STICK"},
    {"space", "My\\x20Stick", "My Stick"},
    {"slashAndUpperHex", "A\\x2FB\\x2fC", "A/B/C"},
    {"utf8Bytes", "Caf\\xc3\\xa9", "Caf\xC3\xA9"},
    {"notHexKept", "odd\\xZZ", "odd\\xZZ"},
    {"cutShortKept", "end\\x2", "end\\x2"},
};

INSTANTIATE_TEST_SUITE_P(BlockDevices, LabelName, testing::ValuesIn(labelNameCases), nameOfRow);

TEST(DeviceLabels, keysEachDecodedLabelByTheDeviceItsLinkLeadsTo)
{
    const TemporaryFolder folder;
    const auto stick = folder.write("dev/sdb1", "");
    const auto disk = folder.write("dev/dm-0", "");
    // Written only so that dev/mapper exists for the link made in it below.
    folder.write("dev/mapper/.keep", "");
    const auto byLabel = folder.makeFolder("dev/disk/by-label");
    // A relative link is resolved from its own folder: dev/disk/by-label/../../sdb1 is dev/sdb1.
    std::filesystem::create_symlink("../../sdb1", byLabel / "My\\x20Stick");
    std::filesystem::create_symlink("../../dm-0", byLabel / "home");
    // Leads to nothing, so "lost" must be absent from the map, which has just two entries.
    std::filesystem::create_symlink("../../gone", byLabel / "lost");
    std::filesystem::create_symlink("../dm-0", folder.path() / "dev/mapper/crypt");

    const auto labels = readDeviceLabels(byLabel.native());
    EXPECT_EQ(labels, (std::map<NativeString, NativeString>{{stick.native(), "My Stick"},
                                                            {disk.native(), "home"}}));
    // A source named through another link finds its label by the device it leads to.
    EXPECT_EQ(labels.at(canonicalDevice((folder.path() / "dev/mapper/crypt").native())), "home");
}

TEST(DeviceLabels, missingFolderHasNoLabels)
{
    const TemporaryFolder folder;
    EXPECT_TRUE(readDeviceLabels(folder.native() + "/by-label").empty());
}

// sysfs as the kernel lays it out: the class folder links to each disk and partition, and a
// partition's folder, holding a "partition" attribute, lies inside its disk's.
TEST(RemovableDevices, partitionAsksItsDisk)
{
    const TemporaryFolder folder;
    folder.write("devices/sdb/removable", "1\n");
    folder.write("devices/sdb/sdb1/partition", "1\n");
    folder.write("devices/sda/removable", "0\n");
    folder.write("devices/sda/sda1/partition", "1\n");
    const auto blockClass = folder.makeFolder("class/block");
    for (const char* device : {"sdb", "sdb/sdb1", "sda", "sda/sda1"}) {
        // The class folder is flat: "sdb/sdb1" is linked there as "sdb1", and only the link's
        // target shows which disk it lies in.
        const std::filesystem::path target = folder.path() / "devices" / device;
        std::filesystem::create_directory_symlink(target, blockClass / target.filename());
    }
    const auto removable = [&](const char* device) {
        return deviceIsRemovable(NativeString("/dev/") + device, blockClass.native());
    };
    EXPECT_TRUE(removable("sdb"));
    // sdb1 has no "removable" file of its own, so the answer has to come from devices/sdb.
    EXPECT_TRUE(removable("sdb1"));
    EXPECT_FALSE(removable("sda"));
    EXPECT_FALSE(removable("sda1"));
    // A device without an entry in the class folder counts as not removable.
    EXPECT_FALSE(removable("sdz9"));
}

} // namespace
} // namespace sorvane::test
