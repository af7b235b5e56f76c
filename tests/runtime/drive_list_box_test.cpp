#include "runtime/drive_list_box.h"
#include "system/error.h"
#include "tests/runtime/two_drives.h"
#include "tests/support/native.h"
#include "tests/support/table_row.h"

#include <gtest/gtest.h>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// A drive list as a toolkit shows it: the rows it was last given, and the text of the row it last
// marked current (empty for none).
class ShownDriveListBox : public DriveListBox
{
public:
    explicit ShownDriveListBox(EventVolumes& drives) : DriveListBox(drives)
    {
        showRows();
        showDrive();
    }

    std::vector<DriveRow> shownRows;
    NativeString shownDrive;
    int rowsShown = 0;

protected:
    void showRows() override
    {
        shownRows = rows();
        ++rowsShown;
    }
    void showDrive() override
    {
        const int row = currentRow();
        shownDrive = row < 0 ? NativeString() : shownRows.at(static_cast<std::size_t>(row)).text;
    }
};

class DriveListBoxTest : public testing::Test
{
protected:
    DriveListBoxTest()
    {
        box.setChangeHandler([this] {
            ++changes;
            driveDuringChange = box.Drive();
        });
    }

    // A third drive, mounted after the list was read.
    void mountE()
    {
        drives.folder.makeFolder("e");
        drives.volumes.add(Volume{joinPath(drives.folder.native(), native("e")), native("E:"),
                                  VolumeKind::Removable});
    }

    TwoDrives drives;
    EventVolumes windowDrives{drives.volumes};
    ShownDriveListBox box{windowDrives};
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

TEST_F(DriveListBoxTest, showsTheDrivesInTheSystemsOrderWithTheirKinds)
{
    const std::vector<DriveRow> expected = {{native("C:"), VolumeKind::Fixed},
                                            {native("D:"), VolumeKind::Fixed}};
    EXPECT_EQ(box.shownRows, expected);
    EXPECT_EQ(box.shownDrive, native("C:"));
}

// So that the drive list and the folder list beside it never disagree.
TEST_F(DriveListBoxTest, goneDriveStaysListedWhileTheChooserStandsOnIt)
{
    box.setDrive(native("D:"));
    drives.volumes.remove(native("D:"));

    box.refresh();

    EXPECT_EQ(box.shownRows.size(), 2u);
    EXPECT_EQ(box.shownDrive, native("D:"));
    box.setDrive(native("C:"));
    box.refresh();
    EXPECT_EQ(box.shownRows, (std::vector<DriveRow>{{native("C:"), VolumeKind::Fixed}}));
}

TEST_F(DriveListBoxTest, refreshingShowsTheDrivesMountedSince)
{
    mountE();

    box.refresh();

    ASSERT_EQ(box.shownRows.size(), 3u);
    EXPECT_EQ(box.shownRows[2], (DriveRow{native("E:"), VolumeKind::Removable}));
    EXPECT_EQ(box.shownDrive, native("C:"));
    EXPECT_EQ(changes, 0);
}

// The list drops down as it stood, and nobody is told: only a pick acts on the drives.
TEST_F(DriveListBoxTest, refreshingKeepsTheRowsWhenTheDrivesCannotBeRead)
{
    drives.volumes.setUnreadable(true);
    const int rowsShownBefore = box.rowsShown;

    box.refresh();

    EXPECT_EQ(box.rowsShown, rowsShownBefore);
    EXPECT_EQ(box.rows().size(), 2u);
    EXPECT_EQ(box.shownDrive, native("C:"));
}

// Set by code or restored onto a drive the rows did not have, the list catches up before the
// change procedure runs.
TEST_F(DriveListBoxTest, movingOntoADriveMountedSinceShowsTheRowsAfresh)
{
    mountE();
    NativeString shownDuringChange;
    box.setChangeHandler([&] { shownDuringChange = box.shownDrive; });

    box.setDrive(native("E:"));

    EXPECT_EQ(box.shownRows.size(), 3u);
    EXPECT_EQ(shownDuringChange, native("E:"));
    const int rowsShownBefore = box.rowsShown;
    box.setDrive(native("D:"));
    EXPECT_EQ(box.rowsShown, rowsShownBefore) << "D: was listed already";
    EXPECT_EQ(box.shownDrive, native("D:"));
}

TEST_F(DriveListBoxTest, restoringAGoneDriveListsIt)
{
    box.restoreDrive(native("F:"));

    EXPECT_EQ(box.shownRows.back(), (DriveRow{native("F:"), VolumeKind::Fixed}));
    EXPECT_EQ(box.shownDrive, native("F:"));
    EXPECT_EQ(changes, 0);
}

struct PickCase
{
    const char* name;
    int row;
    const char* drive; // Drive afterwards
    int changes;
};

class DriveListBoxPick : public DriveListBoxTest, public testing::WithParamInterface<PickCase>
{};

TEST_P(DriveListBoxPick, setsTheDriveOfThePickedRowOnly)
{
    box.pick(GetParam().row);

    EXPECT_EQ(box.Drive(), native(GetParam().drive));
    EXPECT_EQ(box.shownDrive, native(GetParam().drive));
    EXPECT_EQ(changes, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(Rows, DriveListBoxPick,
                         testing::Values(PickCase{"another", 1, "D:", 1},
                                         PickCase{"current", 0, "C:", 0},
                                         PickCase{"beforeTheFirst", -1, "C:", 0},
                                         PickCase{"pastTheLast", 2, "C:", 0}),
                         nameOfRow);

// A drive unmounted after the list was read: the pick fails and the list stays on C:.
TEST_F(DriveListBoxTest, pickOfAGoneDriveFails)
{
    drives.volumes.remove(native("D:"));

    EXPECT_THROW(box.pick(1), Error);

    EXPECT_EQ(box.Drive(), native("C:"));
    EXPECT_EQ(box.shownDrive, native("C:"));
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace sorvane::test
