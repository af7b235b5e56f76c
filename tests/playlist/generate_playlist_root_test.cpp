/*
 * Checks the entries written when the source folder, the target folder or both are the root of the
 * file system. Each row runs in a child process that makes the temporary folder its root, so the
 * "/" paths of the row mean that folder. The child hands back only its message count as text, and
 * the parent then reads the playlist from outside.
 */
#include "playlist/generate_playlist.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct RootCase
{
    const char* name;
    const char* sourceFolder;
    const char* targetFolder;
    const char* playlistFile; // where it lands, relative to the root
    const char* expected;
};

// "//song.mp3" would name a network host to common players.
const RootCase rootCases[] = {
    {"SourceAtTheRoot", "/", "/lists", "lists/Playme.m3u", "/song.mp3\r\n"},
    {"TargetAtTheRoot", "/music", "/", "Playme.m3u", "/music/song.mp3\r\n"},
    {"BothAtTheRoot", "/", "/", "Playme.m3u", "song.mp3\r\n"},
};

class GeneratePlaylistAtRoot : public testing::TestWithParam<RootCase>
{};

// The run takes place in a child whose root folder is the test's temporary folder.
TEST_P(GeneratePlaylistAtRoot, JoinsWithASingleSeparator)
{
    const RootCase& row = GetParam();
    const TemporaryFolder root;
    root.write("song.mp3", "root song");
    root.write("music/song.mp3", "music song");
    root.makeFolder("lists");

    const std::string shown = runInChild([&] {
        enterPrivateNamespaces(0);
        // chroot leaves the working directory where it was, so chdir is needed to bring it inside
        // the new root.
        if (::chroot(root.path().c_str()) != 0 || ::chdir("/") != 0)
            throw std::system_error(errno, std::system_category(), "chroot");
        RecordingMessageBox messageBox;
        GeneratePlaylist({.SourceDrive = "/",
                          .SourceFolder = row.sourceFolder,
                          .FileNames = {"song.mp3"},
                          .TargetDrive = "/",
                          .TargetFolder = row.targetFolder,
                          .PlaylistName = "Playme.m3u"},
                         messageBox);
        return std::to_string(messageBox.shown().size());
    });

    EXPECT_EQ(shown, "1");
    // The parent still has its own root, so what the child wrote as /lists/Playme.m3u is found
    // here as lists/Playme.m3u under the temporary folder.
    EXPECT_EQ(readFile(root.path() / row.playlistFile), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistAtRoot, testing::ValuesIn(rootCases), nameOfRow);

} // namespace
} // namespace sorvane::test
