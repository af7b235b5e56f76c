#include "playlist/generate_playlist.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_access.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

namespace fs = std::filesystem;

enum class Existing { None, File, LinkToAFile };

struct InPlaceCase
{
    const char* name;
    Existing existing;
    fs::perms mode = fs::perms(0666); // of the old playlist, or the file the link leads to
    std::string expectedError = {};   // empty when the playlist is written; "{lists}" stands in
};

const InPlaceCase inPlaceCases[] = {
    {.name = "WritablePlaylistWrittenOver", .existing = Existing::File},
    {.name = "ReadOnlyPlaylistLeftAlone",
     .existing = Existing::File,
     .mode = fs::perms(0444),
     .expectedError = "Cannot create {lists}/Playme.m3u: Permission denied"},
    // Writing through the link would change a file elsewhere, which replacing never does.
    {.name = "LinkToAWritableFileLeftAlone",
     .existing = Existing::LinkToAFile,
     .expectedError = "Cannot create {lists}/Playme.m3u: Permission denied"},
    {.name = "NoPlaylistYet",
     .existing = Existing::None,
     .expectedError = "Cannot create {lists}/Playme.m3u: Permission denied"},
};

class GeneratePlaylistInPlace : public testing::TestWithParam<InPlaceCase>
{};

// A shared playlist in a folder that takes no new file from this user: the playlist itself is
// written over where the user may write it, and otherwise nothing changes.
TEST_P(GeneratePlaylistInPlace, WritesOverAWritablePlaylistInAClosedFolder)
{
    const InPlaceCase& row = GetParam();
    const TemporaryFolder root;
    openToEveryone(root.path());
    root.write("music/a.mp3", "aaa");
    openToEveryone(root.path() / "music");
    const fs::path lists = root.makeFolder("lists");
    const fs::path playlist = lists / "Playme.m3u";
    const std::string old = "an old and longer playlist\r\n";
    const fs::path written =
        row.existing == Existing::LinkToAFile ? root.path() / "keep.m3u" : playlist;
    if (row.existing != Existing::None) {
        root.write(written.lexically_relative(root.path()), old);
        fs::permissions(written, row.mode);
    }
    if (row.existing == Existing::LinkToAFile)
        fs::create_symlink(written, playlist);
    fs::permissions(lists, fs::perms(0555));
    struct stat before
    {};
    ::stat(written.c_str(), &before);

    const std::string outcome = runUnprivileged([&] {
        RecordingMessageBox messageBox;
        try {
            GeneratePlaylist({.SourceDrive = "/",
                              .SourceFolder = (root.path() / "music").native(),
                              .FileNames = {"a.mp3"},
                              .TargetDrive = "/",
                              .TargetFolder = lists.native(),
                              .PlaylistName = "Playme.m3u"},
                             messageBox);
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
        return messageBox.shown().size() == 1 ? messageBox.shown()[0].text : "no message";
    });

    if (row.expectedError.empty()) {
        EXPECT_EQ(outcome, "Playlist generated.");
        EXPECT_EQ(readFile(playlist), root.native() + "/music/a.mp3\r\n");
        struct stat after
        {};
        ::stat(playlist.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not the same file";
        EXPECT_EQ(after.st_mode, before.st_mode);
    } else {
        std::string expected = row.expectedError;
        expected.replace(expected.find("{lists}"), 7, lists.native());
        EXPECT_EQ(outcome, expected);
        if (row.existing != Existing::None) {
            EXPECT_EQ(readFile(written), old);
        }
        EXPECT_EQ(fs::exists(playlist), row.existing != Existing::None);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistInPlace, testing::ValuesIn(inPlaceCases),
                         nameOfRow);

} // namespace
} // namespace sorvane::test
