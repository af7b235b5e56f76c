/*
 * Checks when a drive list box reports a change of drive. Choosing another known drive through
 * setDrive runs the change handler; choosing the current one, an unknown one, or going through
 * restoreDrive does not. The fixture's handler counts its runs and notes the drive it sees.
 */
#include "runtime/drive_list_box.h"
#include "system/error.h"
#include "tests/platform/two_drives.h"
#include "tests/support/native.h"

#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

class DriveListBoxTest : public testing::Test
{
protected:
    DriveListBoxTest()
    {
        // Reading the drive inside the handler shows whether the box already holds the new drive
        // when the change runs, not only after the setter returns.
        box.setChangeHandler([this] {
            ++changes;
            driveDuringChange = box.Drive();
        });
    }

    // Must stay above the box, which is built from drives.volumes and so needs it constructed
    // first.
    TwoDrives drives;
    DriveListBox box{drives.volumes};
    int changes = 0;
    NativeString driveDuringChange;
};

TEST_F(DriveListBoxTest, startsOnTheDriveOfTheWorkingFolder)
{
    EXPECT_EQ(box.Drive(), native("C:"));
}

TEST_F(DriveListBoxTest, newDriveRunsTheChangeOnceBeforeTheSetterReturns)
{
    box.setDrive(native("D:"));
    EXPECT_EQ(box.Drive(), native("D:"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(driveDuringChange, native("D:"));
}

TEST_F(DriveListBoxTest, sameDriveRunsNothing)
{
    box.setDrive(native("C:"));
    EXPECT_EQ(changes, 0);
}

TEST_F(DriveListBoxTest, unknownDriveFailsAndChangesNothing)
{
    try {
        box.setDrive(native("Z:"));
        FAIL() << "no failure";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Z: is not a drive of this system.");
    }
    EXPECT_EQ(box.Drive(), native("C:"));
    EXPECT_EQ(changes, 0);
}

TEST_F(DriveListBoxTest, restoringADriveRunsNothing)
{
    box.restoreDrive(native("D:"));
    EXPECT_EQ(box.Drive(), native("D:"));
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace sorvane::test
