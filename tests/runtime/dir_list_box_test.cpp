/*
 * Drives a DirListBox over two drives mapped onto real folders and checks its path, drive,
 * subfolders and rows after each kind of move. The fixture counts the change procedures run, so
 * every test can tell a move that reports itself from one that stays silent. Failing moves come
 * from a table and must leave the chooser as it stood.
 */
#include "runtime/dir_list_box.h"
#include "runtime/folder_reads.h"
#include "system/error.h"
#include "system/task_runner.h"
#include "tests/runtime/two_drives.h"
#include "tests/support/native.h"
#include "tests/support/system_reason.h"
#include "tests/support/table_row.h"

#include <functional>
#include <gtest/gtest.h>

#ifndef _WIN32
#include "tests/support/child_process.h"
#include "tests/support/folder_access.h"
#endif

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

using Names = std::vector<NativeString>;

class DirListBoxTest : public testing::Test
{
protected:
    // The first refresh comes before the handler is set, so nothing it does can count as a change
    // in a test.
    DirListBoxTest()
    {
        box.refresh();
        box.setChangeHandler([this] {
            ++changes;
            pathDuringChange = box.Path();
        });
    }

    // The order of these members matters: reads is built from tasks, and box from drives.volumes
    // and reads. Members are constructed from the top down and destroyed in reverse.
    TwoDrives drives;
    DirectTasks tasks;
    FolderReads reads{tasks};
    DirListBox box{drives.volumes, reads};
    int changes = 0;
    NativeString pathDuringChange;
};

// Its subfolders are read once asked for, so that the window can show first.
TEST_F(DirListBoxTest, startsOnTheWorkingFolderAndItsDriveAndReadsItWhenAsked)
{
    // A chooser of its own, since the fixture has already refreshed box.
    DirListBox fresh{drives.volumes, reads};
    EXPECT_EQ(fresh.Path(), drives.working());
    EXPECT_EQ(fresh.volume().text, native("C:"));
    EXPECT_TRUE(fresh.subfolders().empty());

    fresh.refresh();
    EXPECT_EQ(fresh.Path(), drives.working());
    EXPECT_EQ(fresh.subfolders(), natives({"Disc 1", "Disc 2"}));
}

TEST_F(DirListBoxTest, newPathRunsTheChangeOnceBeforeTheSetterReturns)
{
    const NativeString disc = drives.working() + nativePath("/Disc 2");
    box.setPath(disc);
    EXPECT_EQ(box.Path(), disc);
    // The fixture's box listed two subfolders, so the empty list shows that those of the old
    // folder are not kept.
    EXPECT_TRUE(box.subfolders().empty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pathDuringChange, disc);
}

TEST_F(DirListBoxTest, samePathInAnyWritingRunsNothing)
{
    // The folder itself, the same with a trailing separator, and a detour through Disc 1 and back.
    // All three lead to the working folder, so comparing the texts alone would wrongly report a
    // change.
    for (const NativeString& same : {drives.working(), drives.working() + nativePath("/"),
                                     drives.working() + nativePath("/./Disc 1/..")})
        box.setPath(same);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.Path(), drives.working());
}

TEST_F(DirListBoxTest, pathOnAnotherDriveMovesToThatDrive)
{
    box.setPath(drives.d() + nativePath("/docs"));
    EXPECT_EQ(box.volume().text, native("D:"));
    EXPECT_EQ(changes, 1);
}

TEST_F(DirListBoxTest, driveGoesToItsRootUnlessItHoldsTheWorkingFolder)
{
    box.setPathToDrive(native("D:"));
    EXPECT_EQ(box.Path(), drives.d());
    EXPECT_EQ(box.subfolders(), natives({"docs"}));
    // The way back to C: ends in the music folder and not at the root of C:, because that is the
    // working folder. With the move to D: this makes two changes.
    box.setPathToDrive(native("C:"));
    EXPECT_EQ(box.Path(), drives.working());
    EXPECT_EQ(changes, 2);
}

TEST_F(DirListBoxTest, driveOfTheCurrentFolderRunsNothing)
{
    box.setPathToDrive(native("C:"));
    EXPECT_EQ(changes, 0);
}

#ifndef _WIN32
// Hidden by a leading dot, as on Linux; Windows hides by the file's attribute.
// The setting holds for every folder the chooser opens, until it is turned off.
TEST_F(DirListBoxTest, hiddenFoldersAreListedOnlyWhenAsked)
{
    // These folders are made after the fixture's refresh, so .covers can only show up if turning
    // the setting on reads the open folder again.
    drives.folder.makeFolder("c/music/.covers");
    drives.folder.makeFolder("d/.trash");
    box.setShowsHidden(true);
    EXPECT_EQ(box.subfolders(), natives({".covers", "Disc 1", "Disc 2"}));
    EXPECT_EQ(box.Path(), drives.working());
    EXPECT_EQ(changes, 0);

    box.setPathToDrive(native("D:"));
    EXPECT_EQ(box.subfolders(), natives({".trash", "docs"}));
    box.setShowsHidden(false);
    EXPECT_EQ(box.subfolders(), natives({"docs"}));
    // Only the move to D: counts; switching the setting alters the list but not the path.
    EXPECT_EQ(changes, 1);
}
#endif

// The root on top, the path down to the open folder, then its subfolders, each a step further in.
TEST_F(DirListBoxTest, rowsShowThePathWithinTheDrivesTree)
{
    const NativeString c = drives.c();
    const FolderRows inFolder = box.rows();
    // Each row holds the full path, the text shown, the depth, and whether it lies on the path
    // down to the open folder. A drive's root shows its whole path as text, and openRow is the
    // index of the open folder: 1 for music here, 0 at a root.
    EXPECT_EQ(inFolder.rows, (std::vector<FolderRow>{
                                 {c, c, 0, true},
                                 {c + nativePath("/music"), native("music"), 1, true},
                                 {c + nativePath("/music/Disc 1"), native("Disc 1"), 2, false},
                                 {c + nativePath("/music/Disc 2"), native("Disc 2"), 2, false}}));
    EXPECT_EQ(inFolder.openRow, 1u);

    box.setPathToDrive(native("D:"));
    const NativeString d = drives.d();
    const FolderRows atRoot = box.rows();
    EXPECT_EQ(atRoot.rows,
              (std::vector<FolderRow>{{d, d, 0, true},
                                      {d + nativePath("/docs"), native("docs"), 1, false}}));
    EXPECT_EQ(atRoot.openRow, 0u);
}

TEST_F(DirListBoxTest, restoreGoesBackWithItsDriveAndRunsNothing)
{
    box.setPath(drives.d() + nativePath("/docs"));
    box.restorePath(drives.working());
    EXPECT_EQ(box.Path(), drives.working());
    EXPECT_EQ(box.volume().text, native("C:"));
    EXPECT_EQ(box.subfolders(), natives({"Disc 1", "Disc 2"}));
    // The one change comes from setPath; restorePath adds none, though it moves to the other drive
    // and its subfolders.
    EXPECT_EQ(changes, 1);
}

// The expected message is a function because the paths in it lie in folders known only once the
// fixture exists.
struct FailingMove
{
    const char* name;
    std::function<void(DirListBox&, TwoDrives&)> move;
    std::function<std::string(const TwoDrives&)> message;
};

// DirListBoxTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test.
class DirListBoxFailure : public DirListBoxTest, public testing::WithParamInterface<FailingMove>
{};

// The user is told what failed and why, and the chooser still shows where it stood.
TEST_P(DirListBoxFailure, failsWithAMessageAndChangesNothing)
{
    try {
        GetParam().move(box, drives);
        // FAIL returns from the test, so a move that wrongly succeeds is reported once and the
        // checks below are skipped.
        FAIL() << "no failure";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), GetParam().message(drives));
    }
    EXPECT_EQ(box.Path(), drives.working());
    EXPECT_EQ(box.volume().text, native("C:"));
    EXPECT_EQ(box.subfolders(), natives({"Disc 1", "Disc 2"}));
    EXPECT_EQ(changes, 0);
}

const FailingMove failingMoves[] = {
    {"missingFolder",
     [](DirListBox& box, TwoDrives& drives) { box.setPath(drives.c() + nativePath("/gone")); },
     [](const TwoDrives& drives) {
         return "Cannot open the folder " + displayText(drives.c() + nativePath("/gone")) + ": " +
                systemReasonFor("No such file or directory", windowsPathNotFound) + ".";
     }},
    {"relativePath", [](DirListBox& box, TwoDrives&) { box.setPath(native("music")); },
     [](const TwoDrives&) {
         return std::string("Cannot open the folder music: it is not a full path.");
     }},
    {"unknownDrive", [](DirListBox& box, TwoDrives&) { box.setPathToDrive(native("Z:")); },
     [](const TwoDrives&) { return std::string("Z: cannot be read: it is no longer mounted."); }},
    {"driveUnmountedSinceListed",
     [](DirListBox& box, TwoDrives& drives) {
         // The fixture's box was set up while D: was still mounted, so the pick has to notice that
         // the drive has gone since.
         drives.volumes.remove(native("D:"));
         box.setPathToDrive(native("D:"));
     },
     [](const TwoDrives&) { return std::string("D: cannot be read: it is no longer mounted."); }},
    {"driveRootGone",
     [](DirListBox& box, TwoDrives& drives) {
         // Here D: stays in the list of volumes and only its folder is gone, so the message gives
         // the system's reason instead of saying that the drive is no longer mounted.
         std::filesystem::remove_all(drives.d());
         box.setPathToDrive(native("D:"));
     },
     [](const TwoDrives&) {
         return "D: cannot be read: " +
                systemReasonFor("No such file or directory", windowsPathNotFound) + ".";
     }},
};

INSTANTIATE_TEST_SUITE_P(DirListBox, DirListBoxFailure, testing::ValuesIn(failingMoves), nameOfRow);

#ifndef _WIN32
// Made by a child that drops its privileges.
TEST_F(DirListBoxTest, unreadableFolderFailsWithPermissionDeniedAndChangesNothing)
{
    // The child must be able to pass through the parent folder, so that the refusal comes from
    // Disc 1 alone.
    openToEveryone(drives.folder.path());
    const NativeString locked = drives.working() + nativePath("/Disc 1");
    closeToEveryone(locked);
    // Root may read a folder whatever its permission bits say, so the tests could not provoke the
    // refusal when run as root. The child's objects are out of the parent's reach, so message and
    // path come back joined in one string.
    const std::string outcome = runUnprivileged([&] {
        DirListBox unprivileged(drives.volumes, reads);
        std::string message = "no failure";
        try {
            unprivileged.setPath(locked);
        } catch (const Error& error) {
            message = error.what();
        }
        return message + " | " + unprivileged.Path();
    });
    EXPECT_EQ(outcome,
              "Cannot open the folder " + locked + ": Permission denied. | " + drives.working());
}
#endif

} // namespace
} // namespace sorvane::test
