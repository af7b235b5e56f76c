#include "system/storage_root.h"
#include "system/volumes_win.h"
#include "system/windows_api.h"
#include "tests/support/table_row.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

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
// variable "=T:", as the command prompt sets it, in the case it was given.
TEST(WindowsDrives, opensADriveOnTheFolderTheSystemHoldsCurrentForIt)
{
    CreateDirectoryW(L"T:\\Music", nullptr);
    for (const wchar_t* held : {L"T:\\Music", L"t:\\Music"}) {
        ASSERT_TRUE(SetEnvironmentVariableW(L"=T:", held));
        const WindowsVolumes volumes;
        const auto drive = volumes.find(volumes.volumeOf(L"T:\\").text);
        ASSERT_TRUE(drive);
        EXPECT_EQ(volumes.currentFolder(*drive), L"T:\\Music") << displayText(held);
    }
    SetEnvironmentVariableW(L"=T:", nullptr);
    RemoveDirectoryW(L"T:\\Music");
}

// The process's working folder set to another for as long as it lives.
class WorkingFolderSet
{
public:
    explicit WorkingFolderSet(const wchar_t* folder)
    {
        m_previous.resize(GetCurrentDirectoryW(0, nullptr));
        m_previous.resize(
            GetCurrentDirectoryW(static_cast<DWORD>(m_previous.size()), m_previous.data()));
        m_set = SetCurrentDirectoryW(folder);
    }
    ~WorkingFolderSet() { SetCurrentDirectoryW(m_previous.c_str()); }
    WorkingFolderSet(const WorkingFolderSet&) = delete;
    WorkingFolderSet& operator=(const WorkingFolderSet&) = delete;

    bool set() const { return m_set; }

private:
    NativeString m_previous;
    bool m_set = false;
};

// The system keeps the case a working folder was given in, as a shortcut or a prompt may give a
// lower-case drive letter.
TEST(WindowsDrives, takesALowerCaseWorkingFolderAsOnItsDrive)
{
    CreateDirectoryW(L"T:\\Music", nullptr);
    {
        const WorkingFolderSet working(L"t:\\Music");
        ASSERT_TRUE(working.set());
        const WindowsVolumes volumes;
        EXPECT_EQ(volumes.workingFolder(), L"T:\\Music");
        EXPECT_EQ(volumes.volumeOf(volumes.workingFolder()).mountPoint, L"T:\\");
    }
    RemoveDirectoryW(L"T:\\Music");
}

// The test session shares drive T:'s folder as \\sorvane\tests. A working folder there lies on
// no drive letter, so the program starts on a fixed drive's current folder instead.
TEST(WindowsDrives, startsAWorkingFolderOnAShareOnAFixedDrive)
{
    const WorkingFolderSet working(L"\\\\sorvane\\tests");
    ASSERT_TRUE(working.set()) << "the test session has no share \\\\sorvane\\tests";
    const WindowsVolumes volumes;
    const Volume drive = volumes.volumeOf(volumes.workingFolder());
    EXPECT_EQ(drive.kind, VolumeKind::Fixed);
    EXPECT_EQ(volumes.workingFolder(), volumes.currentFolder(drive));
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
    const char* name;
    const wchar_t* root;
    const wchar_t* label;
    const wchar_t* text;
};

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

INSTANTIATE_TEST_SUITE_P(Windows, WindowsDriveText, testing::ValuesIn(driveTextCases), nameOfRow);

} // namespace
} // namespace sorvane::test
