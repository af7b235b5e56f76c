// How the five linked controls of the main window keep in step, over drives mapped onto
// temporary folders.
#include "runtime/dir_list_box.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/window.h"
#include "tests/support/fake_toolkit.h"
#include "tests/support/fake_volumes.h"
#include "tests/support/native.h"
#include "tests/support/system_reason.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"
#include "ui/main_form.h"

#include <functional>
#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// Drive C holds the working folder C/music; D, E and "d [data]" (another drive, whose text
// differs from D's only by case) are other drives whose current folder is their root.
class ChooserFixture
{
public:
    ChooserFixture()
    {
        // Each folder's file has its own name, so the names in File1 tell which folder was really
        // read.
        disks.write("c/music/one.mp3", "1");
        disks.write("c/music/rock/two.mp3", "2");
        disks.makeFolder("c/other");
        disks.write("d/three.mp3", "3");
        disks.write("d/songs/four.mp3", "4");
        disks.makeFolder("e");
        // A folder of its own for the lower-case drive: a pick that mixed up the two texts would
        // end at d instead of lower-d.
        disks.makeFolder("lower-d");
        volumes.add(at("c"), native("C"));
        volumes.add(at("d"), native("D [DATA]"));
        volumes.add(at("lower-d"), native("d [data]"));
        volumes.add(at("e"), native("E"));
        // Listed as a drive, but its folder is never made, so picking it fails at the first read.
        volumes.add(at("missing"), native("F [GONE]"));
        // Set before Main is made, since this is where both choosers start: drive C at c/music,
        // not at its root c.
        volumes.setWorkingFolder(at("c/music"));
        main = std::make_unique<Main>(toolkit);
        main->show();
    }

    NativeString at(const std::string& relative) const
    {
        return (disks.path() / nativePath(relative)).native();
    }

    // Side 1 is the source chooser; any other number gives the target chooser.
    DriveListBox& drive(int side) const
    {
        return main->window().driveListBox(side == 1 ? "Drive1" : "Drive2");
    }
    DirListBox& dir(int side) const
    {
        return main->window().dirListBox(side == 1 ? "Dir1" : "Dir2");
    }
    FileListBox& files() const { return main->window().fileListBox("File1"); }

    // Runs one user action the way the toolkit does, through the dispatcher.
    void user(const std::function<void()>& action) { toolkit.dispatcher().run(action); }

    // The order of these members matters: the toolkit is built from the volumes and Main from the
    // toolkit. They are destroyed in reverse, so Main goes first and the folders on disk last.
    TemporaryFolder disks;
    FakeVolumes volumes;
    FakeToolkit toolkit{volumes};
    std::unique_ptr<Main> main;
};

// One step of the user on one chooser. The kind decides how the value is read: "D [DATA]" is
// passed on as a drive's text, "c/music/rock" is first turned into a full path below the temporary
// folder.
struct Action
{
    enum Kind { PickDrive, OpenFolder } kind;
    int side;
    std::string value; // a drive text, or a folder relative to the disks
};

// What the five controls hold: the source's drive and folder, the target's drive and folder, then
// the folder of File1. Drives are given by their text, folders relative to the disks.
struct State
{
    std::string drive1, dir1, drive2, dir2, file1;
};

struct CascadeCase
{
    const char* name;
    // Run before the action to reach its starting point; the changes they cause are not compared.
    std::vector<Action> setUp;
    Action action;
    State end;
    std::vector<std::string> changes; // the controls whose value changed, in order
};

// Runs the user's actions on the choosers.
class UserActions : public ::testing::Test
{
protected:
    // The whole step runs inside one dispatcher run, so the rules it sets off belong to the same
    // user action, as they would in the program.
    void apply(const Action& action)
    {
        fixture.user([&] {
            if (action.kind == Action::PickDrive)
                fixture.drive(action.side).setDrive(native(action.value));
            else
                fixture.dir(action.side).setPath(fixture.at(action.value));
        });
    }

    // Made anew for each test, so no row sees what another row moved or removed.
    ChooserFixture fixture;
};

class ChooserCascade : public UserActions, public ::testing::WithParamInterface<CascadeCase>
{};

TEST_P(ChooserCascade, EndsWithEveryControlInStep)
{
    const CascadeCase& c = GetParam();
    for (const Action& step : c.setUp)
        apply(step);
    // Drops what loading and the set-up recorded. With the target first taken to d/songs, for
    // instance, the list would otherwise begin with Drive2, Dir2, Dir2 before the action has even
    // started.
    fixture.toolkit.changes.clear();

    apply(c.action);

    // The messages are not cleared after the set-up, so a set-up step that failed shows here too.
    EXPECT_TRUE(fixture.toolkit.messages().shown().empty());
    EXPECT_EQ(fixture.drive(1).Drive(), native(c.end.drive1));
    EXPECT_EQ(fixture.dir(1).Path(), fixture.at(c.end.dir1));
    EXPECT_EQ(fixture.drive(2).Drive(), native(c.end.drive2));
    EXPECT_EQ(fixture.dir(2).Path(), fixture.at(c.end.dir2));
    // No row lists File1 among the changes, so its following the source folder is checked only
    // here.
    EXPECT_EQ(fixture.files().Path(), fixture.at(c.end.file1));
    // Compared as a sequence: a control that changes twice, or before the one that should move it,
    // fails the row even when the end state is right.
    EXPECT_EQ(fixture.toolkit.changes, c.changes);
}

const Action pickD1{Action::PickDrive, 1, "D [DATA]"};
const Action pickD2{Action::PickDrive, 2, "D [DATA]"};

// The rows tell the rules apart by where the target stands first. A source pick moves Dir1 to the
// drive's current folder, then File1, then the target. With the target at d/songs on D, picking D
// as source leaves Drive2 out of the changes, since it shows D already, but still takes Dir2 back
// to d. Opening a source folder moves the target only if both drive texts are equal, case
// included. A return to C lands in c/music, the working folder, not in the root.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChooserCascade,
    ::testing::Values(CascadeCase{"NewSourceDriveTakesTheTargetAlong",
                                  {},
                                  pickD1,
                                  {"D [DATA]", "d", "D [DATA]", "d", "d"},
                                  {"Drive1", "Dir1", "Drive2", "Dir2"}},
                      CascadeCase{"NewSourceDriveWithTheTargetAlreadyOnIt",
                                  {pickD2, {Action::OpenFolder, 2, "d/songs"}},
                                  pickD1,
                                  {"D [DATA]", "d", "D [DATA]", "d", "d"},
                                  {"Drive1", "Dir1", "Dir2"}},
                      CascadeCase{"SourceFolderOnTheTargetsDriveBringsTheTargetAlong",
                                  {},
                                  {Action::OpenFolder, 1, "c/music/rock"},
                                  {"C", "c/music/rock", "C", "c/music/rock", "c/music/rock"},
                                  {"Dir1", "Dir2"}},
                      CascadeCase{"SourceFolderLeavesATargetOnAnotherDriveAlone",
                                  {pickD2},
                                  {Action::OpenFolder, 1, "c/music/rock"},
                                  {"C", "c/music/rock", "D [DATA]", "d", "c/music/rock"},
                                  {"Dir1"}},
                      CascadeCase{"DriveTextsDifferingOnlyByCaseAreDifferentDrives",
                                  {pickD1, {Action::PickDrive, 2, "d [data]"}},
                                  {Action::OpenFolder, 1, "d/songs"},
                                  {"D [DATA]", "d/songs", "d [data]", "lower-d", "d/songs"},
                                  {"Dir1"}},
                      CascadeCase{"TargetDriveMovesOnlyTheTarget",
                                  {},
                                  pickD2,
                                  {"C", "c/music", "D [DATA]", "d", "c/music"},
                                  {"Drive2", "Dir2"}},
                      CascadeCase{"TargetFolderMovesNothingElse",
                                  {},
                                  {Action::OpenFolder, 2, "c/other"},
                                  {"C", "c/music", "C", "c/other", "c/music"},
                                  {"Dir2"}},
                      CascadeCase{"NextSourceFolderBringsAMovedTargetBack",
                                  {{Action::OpenFolder, 2, "c/other"}},
                                  {Action::OpenFolder, 1, "c"},
                                  {"C", "c", "C", "c", "c"},
                                  {"Dir1", "Dir2"}},
                      // Away from the drive's current folder, where Drive1_Change would move
                      // both folder choosers, were it run.
                      CascadeCase{"PickingTheShownDriveDoesNothing",
                                  {{Action::OpenFolder, 1, "c/music/rock"}},
                                  {Action::PickDrive, 1, "C"},
                                  {"C", "c/music/rock", "C", "c/music/rock", "c/music/rock"},
                                  {}},
                      // With the target moved, where Dir1_Change would bring it back, were it
                      // run.
                      CascadeCase{"OpeningTheOpenFolderDoesNothing",
                                  {{Action::OpenFolder, 2, "c/other"}},
                                  {Action::OpenFolder, 1, "c/music"},
                                  {"C", "c/music", "C", "c/other", "c/music"},
                                  {}},
                      CascadeCase{"BackToTheWorkingFolderDrive",
                                  {pickD1, {Action::OpenFolder, 1, "d/songs"}},
                                  {Action::PickDrive, 1, "C"},
                                  {"C", "c/music", "C", "c/music", "c/music"},
                                  {"Drive1", "Dir1", "Drive2", "Dir2"}}),
    nameOfRow);

// The expected messages share this one reason, whether the folder was never made or was removed
// during the test.
const std::string missing = systemReasonFor("No such file or directory", windowsPathNotFound);

class ChooserFailure : public ::testing::Test
{
protected:
    // Compares with the state the fixture starts in, so it suits only tests that have not moved a
    // chooser successfully before.
    void expectUnmoved() const
    {
        EXPECT_EQ(fixture.drive(1).Drive(), native("C"));
        EXPECT_EQ(fixture.dir(1).Path(), fixture.at("c/music"));
        EXPECT_EQ(fixture.drive(2).Drive(), native("C"));
        EXPECT_EQ(fixture.dir(2).Path(), fixture.at("c/music"));
        EXPECT_EQ(fixture.files().Path(), fixture.at("c/music"));
    }
    // Expects exactly one box, the critical one titled Sorvane, and returns its text. It uses
    // EXPECT, as gtest's ASSERT macros need a function returning void; with no box it returns an
    // empty text instead of reading past the end, and the caller's comparison fails as well.
    std::string onlyMessage() const
    {
        const auto& shown = fixture.toolkit.messages().shown();
        EXPECT_EQ(shown.size(), 1u);
        if (shown.empty())
            return {};
        EXPECT_EQ(shown[0].title, "Sorvane");
        EXPECT_EQ(shown[0].buttons, MessageBox::Critical);
        return shown[0].text;
    }

    ChooserFixture fixture;
};

TEST_F(ChooserFailure, UnreadableSourceDriveMovesNothing)
{
    fixture.user([&] { fixture.drive(1).setDrive(native("F [GONE]")); });
    EXPECT_EQ(onlyMessage(), "F [GONE] cannot be read: " + missing + ".");
    expectUnmoved();
}

// Here the source has no part in the pick, yet it is checked too: a failure on the target side
// must not reach across.
TEST_F(ChooserFailure, UnreadableTargetDriveMovesNothing)
{
    fixture.user([&] { fixture.drive(2).setDrive(native("F [GONE]")); });
    EXPECT_EQ(onlyMessage(), "F [GONE] cannot be read: " + missing + ".");
    expectUnmoved();
}

TEST_F(ChooserFailure, DriveUnmountedSinceItWasListedMovesNothing)
{
    // Removed after Main has listed it. The folder d is still on disk, so the message speaks of
    // the drive alone and gives no system reason.
    fixture.volumes.remove(native("D [DATA]"));
    fixture.user([&] { fixture.drive(1).setDrive(native("D [DATA]")); });
    EXPECT_EQ(onlyMessage(), "D [DATA] is not a drive of this system.");
    expectUnmoved();
}

TEST_F(ChooserFailure, VanishedFolderLeavesTheChoosersWhereTheyStand)
{
    // Gone before the action starts, so it is Dir1's own read that fails, and File1 is never asked
    // to follow. The drive itself is still there.
    std::filesystem::remove_all(fixture.at("c/music/rock"));
    fixture.user([&] { fixture.dir(1).setPath(fixture.at("c/music/rock")); });
    EXPECT_EQ(onlyMessage(), "Cannot open the folder " + displayText(fixture.at("c/music/rock")) +
                                 ": " + missing + ".");
    expectUnmoved();
}

struct VanishingSource
{
    const char* name;
    // Run on the source chooser whatever its side says, as only a source folder has its files
    // read.
    Action action;
    std::string folder; // removed after Dir1 read it, before File1 reads it
};

class SourceGoneBeforeItsFilesAreRead : public ChooserFailure,
                                        public ::testing::WithParamInterface<VanishingSource>
{};

// File1 keeps the folder it holds, and every control goes back to agree with it, so that
// Generate never joins the old folder's names to the new folder.
TEST_P(SourceGoneBeforeItsFilesAreRead, BringsEveryControlBackInStep)
{
    const VanishingSource& c = GetParam();
    const NativeString gone = fixture.at(c.folder);
    // Dir1 shows its new folder after reading it and before File1 reads the files, so removing the
    // folder here falls exactly between the two reads. Should Dir1 show again on its way back,
    // removing a folder already gone does nothing.
    fixture.toolkit.whileShowing = [&](const std::string& control) {
        if (control == "Dir1")
            std::filesystem::remove_all(gone);
    };
    fixture.user([&] {
        if (c.action.kind == Action::PickDrive)
            fixture.drive(1).setDrive(native(c.action.value));
        else
            fixture.dir(1).setPath(fixture.at(c.action.value));
    });

    // One message only, from the read of File1, though several controls have to go back.
    EXPECT_EQ(onlyMessage(),
              "Cannot read the files of " + displayText(gone) + ": " + missing + ".");
    expectUnmoved();
    // The folder chooser keeps its drive besides its path. After the picked drive vanishes, both
    // must return: a path in c/music with D as its volume would be out of step.
    EXPECT_EQ(fixture.dir(1).volume().text, native("C"));
    // The path alone would not prove it: names from another folder would be two.mp3 or three.mp3.
    EXPECT_EQ(fixture.files().names(), natives({"one.mp3"}));
    EXPECT_FALSE(fixture.files().isUnread());
}

INSTANTIATE_TEST_SUITE_P(
    Cascade, SourceGoneBeforeItsFilesAreRead,
    ::testing::Values(
        VanishingSource{"OpenedFolder", {Action::OpenFolder, 1, "c/music/rock"}, "c/music/rock"},
        VanishingSource{"PickedDrive", {Action::PickDrive, 1, "D [DATA]"}, "d"}),
    nameOfRow);

TEST_F(ChooserFailure, AfterAFailureTheChoosersStillWork)
{
    fixture.user([&] { fixture.drive(1).setDrive(native("F [GONE]")); });
    fixture.user([&] { fixture.drive(1).setDrive(native("D [DATA]")); });
    // The second pick must run through to its end. Had the failure stopped the rules, Dir2 would
    // still be at c/music and File1 would still list one.mp3.
    EXPECT_EQ(fixture.dir(2).Path(), fixture.at("d"));
    EXPECT_EQ(fixture.files().names(), natives({"three.mp3"}));
}

struct CancelledCascade
{
    const char* name;
    Action action;
    // For a source pick or opening, 0 is the read of Dir1's folder, 1 that of File1's files and 2
    // that of Dir2's folder. A target pick is cancelled at 0, its read for Dir2.
    int cancelled; // which of the action's folder reads the user cancels, from 0
    State end;
    std::vector<std::string> changes; // each chooser's shown value, a restored one included
};

class CancelledCascadeStep : public UserActions,
                             public ::testing::WithParamInterface<CancelledCascade>
{};

// One Cancel takes the whole pick or opening back, whichever of its reads it ends: every control
// stands where it stood before, with no error box, and no further rule runs.
TEST_P(CancelledCascadeStep, LeavesEveryControlAsItWasAndRunsNoFurtherRule)
{
    const CancelledCascade& c = GetParam();
    ScriptedTasks& tasks = fixture.toolkit.scriptedTasks();
    // Tasks are counted from the toolkit's start, so the reads already done are added first: after
    // 3 earlier tasks, a row with 1 cancels the task at index 4, the action's second. It has to be
    // arranged before the action, whose reads run within apply.
    tasks.cancelTask(static_cast<int>(tasks.tasks().size()) + c.cancelled,
                     ScriptedTasks::Moment::BeforeItsWork);
    fixture.toolkit.changes.clear();

    apply(c.action);

    // A cancel is the user's own wish, so unlike the failures above it is not told.
    EXPECT_TRUE(fixture.toolkit.messages().shown().empty());
    EXPECT_EQ(fixture.drive(1).Drive(), native(c.end.drive1));
    EXPECT_EQ(fixture.dir(1).Path(), fixture.at(c.end.dir1));
    EXPECT_EQ(fixture.drive(2).Drive(), native(c.end.drive2));
    EXPECT_EQ(fixture.dir(2).Path(), fixture.at(c.end.dir2));
    EXPECT_EQ(fixture.files().Path(), fixture.at(c.end.file1));
    // Fixed for all rows, so a row has to start from the fixture's own state, with c/music as the
    // source.
    EXPECT_EQ(fixture.files().names(), natives({"one.mp3"})) << "the names read before";
    // Each folder chooser must hold the same drive as the drive list beside it shows, not just the
    // old path.
    EXPECT_EQ(fixture.dir(1).volume().text, native(c.end.drive1));
    EXPECT_EQ(fixture.dir(2).volume().text, native(c.end.drive2));
    EXPECT_FALSE(fixture.files().isUnread());
    EXPECT_EQ(fixture.toolkit.changes, c.changes);
}

// Stays on C, where the target also stands, so the opening reaches the target and has a third read
// to cancel.
const Action openRock{Action::OpenFolder, 1, "c/music/rock"};

// Values already shown are put back in reverse order. Cancelled at Dir2's folder, the pick of D
// has shown Drive1, Dir1 and Drive2, so Drive2, Dir1 and Drive1 follow as they return. A folder
// chooser shows its new value only after its read, so the cancelled one is missing from the list:
// opening rock and cancelling at once changes nothing at all, and Dir2 appears in no row. File1
// goes back too, but is not among the recorded changes.
INSTANTIATE_TEST_SUITE_P(
    Cancel, CancelledCascadeStep,
    ::testing::Values(CancelledCascade{"SourceDriveAtItsFolder",
                                       pickD1,
                                       0,
                                       {"C", "c/music", "C", "c/music", "c/music"},
                                       {"Drive1", "Drive1"}},
                      CancelledCascade{"SourceDriveAtItsFiles",
                                       pickD1,
                                       1,
                                       {"C", "c/music", "C", "c/music", "c/music"},
                                       {"Drive1", "Dir1", "Dir1", "Drive1"}},
                      CancelledCascade{"SourceDriveAtTheTargetFolder",
                                       pickD1,
                                       2,
                                       {"C", "c/music", "C", "c/music", "c/music"},
                                       {"Drive1", "Dir1", "Drive2", "Drive2", "Dir1", "Drive1"}},
                      CancelledCascade{"SourceFolderAtItsFolder",
                                       openRock,
                                       0,
                                       {"C", "c/music", "C", "c/music", "c/music"},
                                       {}},
                      CancelledCascade{"SourceFolderAtItsFiles",
                                       openRock,
                                       1,
                                       {"C", "c/music", "C", "c/music", "c/music"},
                                       {"Dir1", "Dir1"}},
                      CancelledCascade{"SourceFolderAtTheTargetFolder",
                                       openRock,
                                       2,
                                       {"C", "c/music", "C", "c/music", "c/music"},
                                       {"Dir1", "Dir1"}},
                      CancelledCascade{"TargetDriveAtItsFolder",
                                       pickD2,
                                       0,
                                       {"C", "c/music", "C", "c/music", "c/music"},
                                       {"Drive2", "Drive2"}}),
    nameOfRow);

} // namespace
} // namespace sorvane::test
