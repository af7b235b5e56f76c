#include "storage_root.h"
#include "volumes_win.h"
#include "win32/windows_api.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace sorvane::test {
namespace {

const Volume* findRoot(const std::vector<Volume>& volumes, const NativeString& root)
{
    const auto found = std::find_if(volumes.begin(), volumes.end(), [&](const Volume& volume) {
        return volume.mountPoint == root;
    });
    return found == volumes.end() ? nullptr : &*found;
}

// The test session gives Wine a drive T: of the tests' own, a link in the prefix's dosdevices.
TEST(WindowsDrives, listsADriveLetterWithItsTextAndCurrentFolder)
{
    const WindowsVolumes volumes;
    const auto listed = volumes.list();
    const Volume* testDrive = findRoot(listed, L"T:\\");
    ASSERT_NE(testDrive, nullptr) << "the test session has no drive T:";
    EXPECT_TRUE(testDrive->text.starts_with(L"t:")) << displayText(testDrive->text);
    EXPECT_EQ(volumes.find(testDrive->text), *testDrive);
    EXPECT_EQ(volumes.currentFolder(*testDrive), L"T:\\");
}

// The system keeps a current folder for each drive but the working folder's in the hidden
// variable "=T:", as the command prompt sets it.
TEST(WindowsDrives, opensADriveOnTheFolderTheSystemHoldsCurrentForIt)
{
    CreateDirectoryW(L"T:\\Music", nullptr);
    ASSERT_TRUE(SetEnvironmentVariableW(L"=T:", L"T:\\Music"));
    const WindowsVolumes volumes;
    const auto drive = volumes.find(volumes.volumeOf(L"T:\\").text);
    ASSERT_TRUE(drive);
    EXPECT_EQ(volumes.currentFolder(*drive), L"T:\\Music");
    SetEnvironmentVariableW(L"=T:", nullptr);
    RemoveDirectoryW(L"T:\\Music");
}

// The drive that a long task works on, told from the path alone, since that drive may not answer.
TEST(WindowsDrives, tellsThePathsDriveByItsRoot)
{
    EXPECT_EQ(storageRootOf(L"T:\\Music\\Archive"), L"T:\\");
    EXPECT_EQ(storageRootOf(L"T:\\"), L"T:\\");
    EXPECT_EQ(storageRootOf(L"\\\\server\\share\\Music"), L"\\\\server\\share\\");
    EXPECT_EQ(storageRootOf(L"Music"), L"Music");
}

TEST(WindowsDrives, holdsTheWorkingFolderOnItsDrive)
{
    const WindowsVolumes volumes;
    const Volume drive = volumes.volumeOf(volumes.workingFolder());
    EXPECT_EQ(drive.mountPoint.substr(1), L":\\");
}

struct DriveTextCase
{
    const char* rowName;
    const wchar_t* root;
    const wchar_t* label;
    const wchar_t* text;
};

// Test names show the row, not the bytes of the case.
void PrintTo(const DriveTextCase& row, std::ostream* out)
{
    *out << row.rowName;
}

class WindowsDriveText : public testing::TestWithParam<DriveTextCase>
{};

TEST_P(WindowsDriveText, showsTheLetterAndTheLabel)
{
    EXPECT_EQ(driveText(GetParam().root, GetParam().label), GetParam().text);
}

const DriveTextCase driveTextCases[] = {
    {"noLabel", L"C:\\", L"", L"c:"},
    {"label", L"D:\\", L"MUSIC", L"d: [MUSIC]"},
    {"share", L"H:\\", L"\\\\server\\music", L"h: [\\\\server\\music]"},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowsDriveText, testing::ValuesIn(driveTextCases),
                         [](const auto& info) { return info.param.rowName; });

} // namespace
} // namespace sorvane::test
