// The main window's procedures, driven through the platform's own controls without any toolkit.
#include "runtime/command_button.h"
#include "runtime/dir_list_box.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/text_box.h"
#include "runtime/window.h"
#include "tests/support/fake_toolkit.h"
#include "tests/support/fake_volumes.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/native.h"
#include "tests/support/system_reason.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"
#include "ui/main_form.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include "tests/support/child_process.h"
#include "tests/support/folder_access.h"
#endif

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
    {
        music = disk.makeFolder("music").native();
        disk.write("music/Track 10.mp3", "ten");
        disk.write("music/Track 2.mp3", "two");
        disk.write("music/silence.mp3", "");
        disk.write("music/cover.jpg", "jpeg");
        volumes.add(disk.native(), native("/ [DISK]"));
        volumes.setWorkingFolder(music);
        main = std::make_unique<Main>(toolkit);
        main->show();
    }

    Window& window() { return main->window(); }
    std::string playlistIn(const NativeString& folder) const
    {
        return readFile(std::filesystem::path(folder) / native("Playme.m3u"));
    }

    TemporaryFolder disk;
    NativeString music;
    FakeVolumes volumes;
    FakeToolkit toolkit{volumes};
    std::unique_ptr<Main> main;
};

TEST_F(MainWindowTest, LoadOffersThePlaylistNameAndStartsEveryChooserOnTheWorkingFolder)
{
    EXPECT_EQ(window().textBox("Text1").Text(), native("Playme.m3u"));
    EXPECT_EQ(window().driveListBox("Drive1").Drive(), native("/ [DISK]"));
    EXPECT_EQ(window().driveListBox("Drive2").Drive(), native("/ [DISK]"));
    EXPECT_EQ(window().dirListBox("Dir1").Path(), music);
    EXPECT_EQ(window().dirListBox("Dir2").Path(), music);
    const FileListBox& files = window().fileListBox("File1");
    EXPECT_EQ(files.Path(), music);
    EXPECT_EQ(files.Pattern(), native("*.mp3"));
    EXPECT_EQ(files.names(), natives({"silence.mp3", "Track 2.mp3", "Track 10.mp3"}));
    EXPECT_EQ(toolkit.changes, (std::vector<std::string>{"Dir1", "Dir2"}))
        << "each chooser reads the working folder once, and no value changes";
}

TEST_F(MainWindowTest, GenerateRightAfterStartWritesBareNamesIntoTheWorkingFolder)
{
    toolkit.dispatcher().run([&] { window().commandButton("Command2").click(); });

    EXPECT_EQ(playlistIn(music), "Track 2.mp3\r\nTrack 10.mp3\r\n");
    ASSERT_EQ(toolkit.messages().shown().size(), 1u);
    EXPECT_EQ(toolkit.messages().shown()[0].text, "Playlist generated.");
    EXPECT_EQ(toolkit.messages().shown()[0].title, "Completed");
    EXPECT_EQ(toolkit.messages().shown()[0].buttons, 0);
}

TEST_F(MainWindowTest, GenerateHandsOverTheControlsAsTheyStand)
{
    const NativeString target = disk.makeFolder("lists").native();
    window().dirListBox("Dir2").setPath(target);
    window().textBox("Text1").setText(native("  mix.m3u "));

    toolkit.dispatcher().run([&] { main->Command2_Click(); });

    const std::string folder = displayText(joinPath(music, {}));
    EXPECT_EQ(readFile(std::filesystem::path(target) / native("mix.m3u")),
              folder + "Track 2.mp3\r\n" + folder + "Track 10.mp3\r\n");
}

TEST_F(MainWindowTest, FailedGenerateReachesTheDispatcherAndTheProgramGoesOn)
{
    window().textBox("Text1").setText(native("   "));
    toolkit.dispatcher().run([&] { window().commandButton("Command2").click(); });

    ASSERT_EQ(toolkit.messages().shown().size(), 1u);
    EXPECT_EQ(toolkit.messages().shown()[0].text, "Type a file name for the playlist.");
    EXPECT_EQ(toolkit.messages().shown()[0].title, "Sorvane");
    EXPECT_EQ(toolkit.messages().shown()[0].buttons, MessageBox::Critical);
    EXPECT_TRUE(window().isLoaded());

    window().textBox("Text1").setText(native("Playme.m3u"));
    toolkit.dispatcher().run([&] { window().commandButton("Command2").click(); });
    EXPECT_EQ(toolkit.messages().shown().back().text, "Playlist generated.");
    EXPECT_EQ(playlistIn(music), "Track 2.mp3\r\nTrack 10.mp3\r\n");
}

// No value changes, so no change procedure runs: the target stays where the user put it.
TEST_F(MainWindowTest, ReadingAfreshSeesWhatWasAddedAndMovesNothing)
{
    const NativeString lists = disk.makeFolder("lists").native();
    window().dirListBox("Dir2").setPath(lists);
    disk.write("music/Track 3.mp3", "three");
    disk.makeFolder("music/Live");
    disk.makeFolder("lists/old");

    toolkit.dispatcher().run([&] { main->readFoldersAfresh(); });

    EXPECT_TRUE(toolkit.messages().shown().empty());
    EXPECT_EQ(window().fileListBox("File1").names(),
              natives({"silence.mp3", "Track 2.mp3", "Track 3.mp3", "Track 10.mp3"}));
    EXPECT_EQ(window().dirListBox("Dir1").subfolders(), natives({"Live"}));
    EXPECT_EQ(window().dirListBox("Dir1").Path(), music);
    EXPECT_EQ(window().dirListBox("Dir2").subfolders(), natives({"old"}));
    EXPECT_EQ(window().dirListBox("Dir2").Path(), lists);
}

TEST_F(MainWindowTest, SourceGoneWhenReadAfreshLeavesAnUnreadListThatGenerateRefuses)
{
    std::filesystem::remove_all(music);

    toolkit.dispatcher().run([&] { main->readFoldersAfresh(); });
    toolkit.dispatcher().run([&] { window().commandButton("Command2").click(); });

    ASSERT_EQ(toolkit.messages().shown().size(), 2u);
    EXPECT_EQ(toolkit.messages().shown()[0].text,
              "Cannot read the files of " + displayText(music) + ": " +
                  systemReasonFor("No such file or directory", windowsPathNotFound) + ".");
    EXPECT_EQ(toolkit.messages().shown()[1].text,
              "No playlist was written, since the files of " + displayText(music) +
                  " could not be read. Press F5 to read the folder afresh.");
    EXPECT_TRUE(window().fileListBox("File1").isUnread());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(music) / native("Playme.m3u")));
}

struct CancelledReadingAfresh
{
    const char* name;
    int cancelled;   // which of the three reads, File1's, Dir1's and Dir2's, the user cancels
    bool sourceGone; // whether the source folder has gone meanwhile, so that its reads fail
    std::vector<std::string> changes; // each chooser's shown rows, the restored ones included
};

class ReadingAfreshCancelled : public MainWindowTest,
                               public ::testing::WithParamInterface<CancelledReadingAfresh>
{};

// With the target on a folder of its own, F5 is several reads; one Cancel takes all of them back,
// the reads that ended before it and those that failed too: every list shows what it showed
// before, and nothing is told.
TEST_P(ReadingAfreshCancelled, LeavesEveryListAsItWas)
{
    const CancelledReadingAfresh& c = GetParam();
    const NativeString lists = disk.makeFolder("lists").native();
    window().dirListBox("Dir2").setPath(lists);
    disk.write("music/Track 3.mp3", "three");
    disk.makeFolder("music/Live");
    disk.makeFolder("lists/old");
    if (c.sourceGone)
        std::filesystem::remove_all(music);
    ScriptedTasks& tasks = toolkit.scriptedTasks();
    tasks.cancelTask(static_cast<int>(tasks.tasks().size()) + c.cancelled,
                     ScriptedTasks::Moment::AfterItsWork);
    toolkit.changes.clear();

    toolkit.dispatcher().run([&] { main->readFoldersAfresh(); });

    EXPECT_TRUE(toolkit.messages().shown().empty());
    const FileListBox& files = window().fileListBox("File1");
    EXPECT_EQ(files.names(), natives({"silence.mp3", "Track 2.mp3", "Track 10.mp3"}));
    EXPECT_FALSE(files.isUnread());
    EXPECT_EQ(files.Path(), music);
    EXPECT_EQ(window().dirListBox("Dir1").Path(), music);
    EXPECT_TRUE(window().dirListBox("Dir1").subfolders().empty());
    EXPECT_EQ(window().dirListBox("Dir2").Path(), lists);
    EXPECT_TRUE(window().dirListBox("Dir2").subfolders().empty());
    EXPECT_EQ(toolkit.changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, ReadingAfreshCancelled,
    ::testing::Values(
        CancelledReadingAfresh{"TheFiles", 0, false, {"Dir1", "Dir2", "Dir1", "Dir2"}},
        CancelledReadingAfresh{"TheSourceFolder", 1, false, {"Dir2", "Dir2"}},
        CancelledReadingAfresh{"TheTargetFolder", 2, false, {"Dir1", "Dir1"}},
        CancelledReadingAfresh{"TheTargetFolderAfterTheSourceFailed", 2, true, {}}),
    nameOfRow);

// A Cancel of the first read leaves a list not read yet, which is no failed read: Generate asks
// for F5, and once the folder is read, it writes.
TEST(MainWindowWithItsFirstReadCancelled, GenerateAsksForTheFolderToBeReadFirst)
{
    const TemporaryFolder disk;
    const NativeString music = disk.makeFolder("music").native();
    disk.write("music/song.mp3", "music");
    FakeVolumes volumes;
    volumes.add(disk.native(), native("/ [DISK]"));
    volumes.setWorkingFolder(music);
    FakeToolkit toolkit(volumes);
    Main main(toolkit);
    const std::string reading = "Reading " + displayText(music) + " \u2026";
    // One read of the working folder serves Dir1, Dir2 and File1.
    toolkit.scriptedTasks().cancelTask(0, ScriptedTasks::Moment::BeforeItsWork);
    main.show();
    ASSERT_EQ(toolkit.scriptedTasks().tasks(), std::vector<std::string>{reading});

    toolkit.dispatcher().run([&] { main.window().commandButton("Command2").click(); });
    toolkit.dispatcher().run([&] { main.readFoldersAfresh(); });
    toolkit.dispatcher().run([&] { main.window().commandButton("Command2").click(); });

    std::vector<std::string> told;
    for (const auto& shown : toolkit.messages().shown())
        told.push_back(shown.text);
    EXPECT_EQ(told, (std::vector<std::string>{"The files of " + displayText(music) +
                                                  " have not been read yet. Press F5 to read the "
                                                  "folder afresh.",
                                              "Playlist generated."}));
    EXPECT_EQ(readFile(std::filesystem::path(music) / native("Playme.m3u")), "song.mp3\r\n");
}

#ifndef _WIN32
struct LeftOutCase
{
    const char* name;
    std::vector<std::string> lineBreakNames; // besides the names any playlist line holds
    const char* told;                        // after "Playlist generated.\n"
};

class GenerateWithNamesLeftOut : public ::testing::TestWithParam<LeftOutCase>
{};

// Names with a tab or an escape are listed as the file system holds them; those with a line break
// are left out, and the confirmation says how many and shows the first three, escaped.
TEST_P(GenerateWithNamesLeftOut, ListsTheOthersAndSaysWhichWereLeftOut)
{
    const TemporaryFolder disk;
    const NativeString music = disk.makeFolder("music").native();
    disk.write("music/plain.mp3", "music");
    disk.write("music/tab\there.mp3", "music");
    disk.write("music/escape\x1b[0m.mp3", "music");
    for (const std::string& name : GetParam().lineBreakNames)
        disk.write("music/" + name, "music");
    FakeVolumes volumes;
    volumes.add(disk.native(), native("/ [DISK]"));
    volumes.setWorkingFolder(music);
    FakeToolkit toolkit(volumes);
    Main main(toolkit);
    main.show();

    toolkit.dispatcher().run([&] { main.window().commandButton("Command2").click(); });

    EXPECT_EQ(readFile(std::filesystem::path(music) / native("Playme.m3u")),
              "escape\x1b[0m.mp3\r\nplain.mp3\r\ntab\there.mp3\r\n");
    ASSERT_EQ(toolkit.messages().shown().size(), 1u);
    EXPECT_EQ(toolkit.messages().shown()[0].text,
              std::string("Playlist generated.\n") + GetParam().told);
    EXPECT_EQ(toolkit.messages().shown()[0].title, "Completed");
    EXPECT_EQ(toolkit.messages().shown()[0].buttons, MessageBox::OkOnly);
}

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, GenerateWithNamesLeftOut,
    ::testing::Values(
        LeftOutCase{"One",
                    {"line\nfeed.mp3"},
                    "1 file was left out, since its name holds a line break, which no playlist "
                    "line can hold: \"line\\nfeed.mp3\"."},
        LeftOutCase{"MoreThanThree",
                    {"a\nline feed.mp3", "b\rreturn.mp3", "c\x1b\t\r\n.mp3", "d\n.mp3"},
                    "4 files were left out, since their names hold a line break, which no "
                    "playlist line can hold: \"a\\nline feed.mp3\", \"b\\rreturn.mp3\", "
                    "\"c\\x1b\\t\\r\\n.mp3\" and 1 more."}),
    nameOfRow);
#endif

struct CancelledGenerate
{
    const char* name;
    const char* playlist; // an existing file that is not a playlist is replaced on a Yes
    int task;             // 0 measures, and writes when there is nothing to ask; 1 writes
    ScriptedTasks::Moment moment;
    bool generated; // whether the run had gone through when the Cancel came
};

class GenerateCancelled : public MainWindowTest,
                          public ::testing::WithParamInterface<CancelledGenerate>
{};

// Cancelled before the new playlist takes the old one's place, Generate leaves the folder as it
// was, byte for byte, with no file of its own in it, and tells nothing more; a Cancel that comes
// after that changes nothing, and the run is told as done.
TEST_P(GenerateCancelled, LeavesTheFolderAsItWasUnlessThePlaylistWasInPlace)
{
    const CancelledGenerate& c = GetParam();
    const std::string name = c.playlist;
    disk.write("music/" + name, "old.mp3\r\n");
    FolderSnapshot expected = snapshotFolder(disk.path());
    if (c.generated)
        expected["music/" + name] = "Track 2.mp3\r\nTrack 10.mp3\r\n";
    window().textBox("Text1").setText(native(name));
    toolkit.messages().answerQuestionsWith(MessageBox::ResultYes);
    ScriptedTasks& tasks = toolkit.scriptedTasks();
    const std::size_t first = tasks.tasks().size();
    tasks.cancelTask(static_cast<int>(first) + c.task, c.moment);

    toolkit.dispatcher().run([&] { window().commandButton("Command2").click(); });

    EXPECT_EQ(std::vector<std::string>(tasks.tasks().begin() + first, tasks.tasks().end()),
              (std::vector<std::string>(c.task + 1, "Writing " + name + " \u2026")));
    EXPECT_EQ(tasks.stuck(), 0);
    const FolderSnapshot after = snapshotFolder(disk.path());
    EXPECT_EQ(after, expected) << describe(after);
    std::vector<std::string> told;
    for (const auto& shown : toolkit.messages().shown())
        told.push_back(shown.text);
    std::vector<std::string> expectedTold;
    if (c.task == 1)
        expectedTold.push_back(displayText(joinPath(music, native(name))) +
                               " already exists and is not a playlist. Replace it?");
    if (c.generated)
        expectedTold.push_back("Playlist generated.");
    EXPECT_EQ(told, expectedTold);
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, GenerateCancelled,
    ::testing::Values(CancelledGenerate{"AsTheRunBegins", "Playme.m3u", 0,
                                        ScriptedTasks::Moment::BeforeItsWork, false},
                      CancelledGenerate{"OnceThePlaylistIsInPlace", "Playme.m3u", 0,
                                        ScriptedTasks::Moment::AfterItsWork, true},
                      CancelledGenerate{"AsTheMeasuringBeginsBeforeAQuestion", "Playme.txt", 0,
                                        ScriptedTasks::Moment::BeforeItsWork, false},
                      CancelledGenerate{"OnceMeasuredBeforeAQuestion", "Playme.txt", 0,
                                        ScriptedTasks::Moment::AfterItsWork, false},
                      CancelledGenerate{"AsTheWritingBeginsAfterTheQuestion", "Playme.txt", 1,
                                        ScriptedTasks::Moment::BeforeItsWork, false},
                      CancelledGenerate{"OnceInPlaceAfterTheQuestion", "Playme.txt", 1,
                                        ScriptedTasks::Moment::AfterItsWork, true}),
    nameOfRow);

#ifndef _WIN32
// Made by a child that drops its privileges.
struct InPlaceCancel
{
    const char* name;
    ScriptedTasks::Moment moment;
    std::string expected; // the playlist afterwards, then each message shown
};

class InPlaceRewriteCancelled : public ::testing::TestWithParam<InPlaceCancel>
{};

// In a folder that takes no new file, the playlist itself is written over: a Cancel before that
// write leaves it as it was, and one that comes once it has begun is refused.
TEST_P(InPlaceRewriteCancelled, LeavesTheOldPlaylistUnlessTheRewriteHadBegun)
{
    using std::filesystem::perms;
    const InPlaceCancel& c = GetParam();
    const TemporaryFolder disk;
    const NativeString music = disk.makeFolder("music").native();
    disk.write("music/song.mp3", "music");
    const auto playlist = disk.write("music/Playme.m3u", "an old and longer playlist\r\n");
    openToEveryone(disk.path());
    std::filesystem::permissions(playlist, perms(0666));
    std::filesystem::permissions(music, perms(0555));

    const std::string seen = runUnprivileged([&] {
        FakeVolumes volumes;
        volumes.add(disk.native(), "/ [DISK]");
        volumes.setWorkingFolder(music);
        FakeToolkit toolkit(volumes);
        Main main(toolkit);
        main.show();
        ScriptedTasks& tasks = toolkit.scriptedTasks();
        tasks.cancelTask(static_cast<int>(tasks.tasks().size()), c.moment);
        toolkit.dispatcher().run([&] { main.window().commandButton("Command2").click(); });
        std::string told = readFile(playlist);
        for (const auto& shown : toolkit.messages().shown())
            told += shown.text + "\n";
        return told;
    });

    EXPECT_EQ(seen, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, InPlaceRewriteCancelled,
    ::testing::Values(InPlaceCancel{"BeforeTheRewrite", ScriptedTasks::Moment::BeforeItsWork,
                                    "an old and longer playlist\r\n"},
                      InPlaceCancel{"OnceRewritten", ScriptedTasks::Moment::AfterItsWork,
                                    "song.mp3\r\nPlaylist generated.\n"}),
    nameOfRow);

#endif

TEST_F(MainWindowTest, CloseUnloadsTheWindow)
{
    window().commandButton("Command1").click();
    EXPECT_FALSE(window().isLoaded());
}

TEST_F(MainWindowTest, EachAboutPressShowsAFreshAboutWindowModally)
{
    window().commandButton("Command3").click();
    window().commandButton("Command3").click();
    EXPECT_EQ(toolkit.loaded, (std::vector<std::string>{"Main", "About", "About"}));
    EXPECT_EQ(toolkit.shownModally, (std::vector<std::string>{"About", "About"}));
}

#ifndef _WIN32
// Made by a child that drops its privileges.
// Started in a folder it may write but not read, Main holds an unread list, not an empty one: the
// user is told once the window shows, and Generate leaves the old playlist as it was.
TEST(MainWindowInAnUnreadableFolder, tellsTheUserAndGenerateRefuses)
{
    using std::filesystem::perms;
    const TemporaryFolder disk;
    const NativeString music = disk.makeFolder("music").native();
    disk.write("music/song.mp3", "music");
    const auto playlist = disk.write("music/Playme.m3u", "a.mp3\r\nb.mp3\r\n");
    openToEveryone(disk.path());
    std::filesystem::permissions(music,
                                 perms::owner_all | perms::others_write | perms::others_exec);
    std::filesystem::permissions(playlist, perms::others_read | perms::others_write,
                                 std::filesystem::perm_options::add);

    const std::string seen = runUnprivileged([&] {
        FakeVolumes volumes;
        volumes.add(disk.native(), "/ [DISK]");
        volumes.setWorkingFolder(music);
        FakeToolkit toolkit(volumes);
        Main main(toolkit);
        std::string told = toolkit.messages().shown().empty() ? "" : "told before shown\n";
        main.show();
        toolkit.dispatcher().run([&] { main.window().commandButton("Command2").click(); });
        for (const auto& shown : toolkit.messages().shown())
            told += shown.text + "\n";
        return told;
    });

    EXPECT_EQ(seen, "Cannot read the files of " + music +
                        ": Permission denied.\n"
                        "No playlist was written, since the files of " +
                        music + " could not be read. Press F5 to read the folder afresh.\n");
    EXPECT_EQ(readFile(playlist), "a.mp3\r\nb.mp3\r\n");
}
#endif

} // namespace
} // namespace sorvane::test
