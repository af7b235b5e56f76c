/*
 * Runs the generator once per table row in a temporary folder and checks whether it asks before
 * writing over an existing file. A row gives the playlist name, whether a file already has that
 * name and which button the recording message box answers with. From these the test body works out
 * whether the playlist must have been written, and from that how many messages must have been
 * shown. Where nothing may change, a snapshot of the whole folder from before the run is compared
 * with one from after it.
 */
#include "playlist/generate_playlist.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/native.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct QuestionCase
{
    const char* name;
    std::string playlistName;
    bool exists = true; // a file of that name is there beforehand
    bool asked = false;
    // Counts only in rows that expect the question.
    int answer = MessageBox::ResultNo;
};

const QuestionCase questionCases[] = {
    {.name = "TextFileAnsweredNo", .playlistName = "notes.txt", .asked = true},
    {.name = "TextFileAnsweredYes",
     .playlistName = "notes.txt",
     .asked = true,
     .answer = MessageBox::ResultYes},
    {.name = "NameWithoutExtension", .playlistName = "Playme", .asked = true},
    {.name = "ExtensionThatOnlyBeginsAsAPlaylist", .playlistName = "list.m3ux", .asked = true},
    {.name = "M3uInCapitals", .playlistName = "LIST.M3U"},
    {.name = "M3u8InMixedCase", .playlistName = "list.M3u8"},
    {.name = "NewFileIsNoReplacement", .playlistName = "notes.txt", .exists = false},
};

class GeneratePlaylistQuestion : public testing::TestWithParam<QuestionCase>
{};

// Only a Yes lets the playlist take the place of a file that is not one; No changes nothing
// and shows nothing more.
TEST_P(GeneratePlaylistQuestion, AsksBeforeReplacingAFileThatIsNoPlaylist)
{
    const QuestionCase& row = GetParam();
    const TemporaryFolder root;
    root.write("music/a.mp3", "aaa");
    const auto lists = root.makeFolder("lists");
    if (row.exists)
        root.write("lists/" + row.playlistName, "keep me");
    // Taken after the old file is written, so the comparison at the end covers its content too.
    const FolderSnapshot before = snapshotFolder(root.path());
    RecordingMessageBox messageBox;
    messageBox.answerQuestionsWith(row.answer);

    GeneratePlaylist({.SourceDrive = native("/"),
                      .SourceFolder = (root.path() / native("music")).native(),
                      .FileNames = {native("a.mp3")},
                      .TargetDrive = native("/"),
                      .TargetFolder = lists.native(),
                      .PlaylistName = native(row.playlistName)},
                     messageBox);
    const auto playlist = lists / native(row.playlistName);

    // No question or a Yes means the playlist is written. TextFileAnsweredNo expects one message,
    // the question; TextFileAnsweredYes expects two; M3uInCapitals expects one, the success
    // message.
    const bool replaced = !row.asked || row.answer == MessageBox::ResultYes;
    const auto& shown = messageBox.shown();
    // Stops the test on a wrong count, as the checks below index into the list. The expected count
    // is at least one, since a row without a question counts as replaced.
    ASSERT_EQ(shown.size(), std::size_t(row.asked) + std::size_t(replaced));
    if (row.asked) {
        EXPECT_EQ(shown[0].text, displayText(playlist.native()) +
                                     " already exists and is not a playlist. Replace it?");
        EXPECT_EQ(shown[0].buttons,
                  MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2);
        EXPECT_EQ(shown[0].title, "Sorvane");
    }
    if (replaced) {
        EXPECT_EQ(shown.back().text, "Playlist generated.");
        // The song lies in music and the playlist in lists, so the entry is the song's path from
        // the root and not its bare name.
        EXPECT_EQ(readFile(playlist),
                  displayText(root.native()) + nativeSeparators("/music/a.mp3") + "\r\n");
    } else {
        EXPECT_EQ(snapshotFolder(root.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistQuestion, testing::ValuesIn(questionCases),
                         nameOfRow);

} // namespace
} // namespace sorvane::test
