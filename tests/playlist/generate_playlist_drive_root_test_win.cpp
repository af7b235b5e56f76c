#include "playlist/generate_playlist.h"
#include "system/error.h"
#include "system/windows_api.h"
#include "tests/playlist/replace_all.h"
#include "tests/support/native.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// The test session's own drive; each row's files there have names of their own, since the
// tests run side by side.
const NativeString driveRoot = L"T:\\";

struct DriveRootCase
{
    const char* name;
    bool sourceAtRoot;
    bool targetAtRoot;
    const char* song;     // in the source folder
    const char* playlist; // in the target folder
    const char* expected; // "{music}" stands for the source folder when not at the root
};

// The root "T:\" joins with a second separator, as every folder does; Windows resolves
// "T:\\song.mp3" to the file at the root.
const DriveRootCase driveRootCases[] = {
    {"SourceAtTheRoot", true, false, "root-source.mp3", "Playme.m3u", "T:\\\\root-source.mp3\r\n"},
    {"TargetAtTheRoot", false, true, "song.mp3", "root-target.m3u", "{music}\\song.mp3\r\n"},
    {"BothAtTheRoot", true, true, "root-both.mp3", "root-both.m3u", "root-both.mp3\r\n"},
};

// Removes a file at the end of the scope, read-only or not, so that the drive's root keeps
// nothing of a test.
struct RemovedAtEnd
{
    std::filesystem::path file;
    ~RemovedAtEnd()
    {
        std::error_code ignored;
        std::filesystem::permissions(file, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove(file, ignored);
    }
};

class GeneratePlaylistAtDriveRoot : public testing::TestWithParam<DriveRootCase>
{};

TEST_P(GeneratePlaylistAtDriveRoot, JoinsWithTheSeparator)
{
    const DriveRootCase& row = GetParam();
    const TemporaryFolder folder;
    const NativeString source = row.sourceAtRoot ? driveRoot : folder.native();
    const NativeString target = row.targetAtRoot ? driveRoot : folder.native();
    const std::filesystem::path song = std::filesystem::path(source) / native(row.song);
    const std::filesystem::path playlist = std::filesystem::path(target) / native(row.playlist);
    const RemovedAtEnd songRemoved{song};
    const RemovedAtEnd playlistRemoved{playlist};
    std::ofstream(song, std::ios::binary) << "song";

    RecordingMessageBox messageBox;
    GeneratePlaylist({.SourceDrive = L"t:",
                      .SourceFolder = source,
                      .FileNames = {native(row.song)},
                      .TargetDrive = L"t:",
                      .TargetFolder = target,
                      .PlaylistName = native(row.playlist)},
                     messageBox);

    EXPECT_EQ(messageBox.shown().size(), 1u);
    EXPECT_EQ(readFile(playlist),
              replaceAll(row.expected, "{music}", displayText(folder.native())));
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistAtDriveRoot, testing::ValuesIn(driveRootCases),
                         nameOfRow);

struct RootMessageCase
{
    const char* name;
    const char* playlist; // names a file that is already at the root
    bool readOnly;
    const char* expected; // what the run told, "{reason}" standing for the system's reason
};

// The file operations join the root with a second separator; the messages show the path as the
// user would type it.
const RootMessageCase rootMessageCases[] = {
    {"QuestionAboutAnotherKindOfFile", "root-question.txt", false,
     "T:\\root-question.txt already exists and is not a playlist. Replace it?"},
    {"FailureToReplaceAReadOnlyPlaylist", "root-read-only.m3u", true,
     "Cannot create T:\\root-read-only.m3u: {reason}"},
};

class GeneratePlaylistMessagesAtDriveRoot : public testing::TestWithParam<RootMessageCase>
{};

TEST_P(GeneratePlaylistMessagesAtDriveRoot, ShowThePathWithOneSeparatorAfterTheRoot)
{
    using std::filesystem::perms;
    const RootMessageCase& row = GetParam();
    const TemporaryFolder folder;
    const std::filesystem::path playlist = std::filesystem::path(driveRoot) / native(row.playlist);
    std::ofstream(playlist, std::ios::binary) << "notes";
    const RemovedAtEnd playlistRemoved{playlist};
    if (row.readOnly)
        std::filesystem::permissions(playlist, perms::owner_read);
    folder.write("song.mp3", "song");

    RecordingMessageBox messageBox;
    std::string told;
    try {
        GeneratePlaylist({.SourceDrive = L"t:",
                          .SourceFolder = folder.native(),
                          .FileNames = {L"song.mp3"},
                          .TargetDrive = L"t:",
                          .TargetFolder = driveRoot,
                          .PlaylistName = native(row.playlist)},
                         messageBox);
    } catch (const Error& failure) {
        told = failure.what();
    }
    for (const auto& shown : messageBox.shown())
        told += shown.text;

    EXPECT_EQ(told, replaceAll(row.expected, "{reason}",
                               systemReason({ERROR_ACCESS_DENIED, std::system_category()})));
    EXPECT_EQ(readFile(playlist), "notes");
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistMessagesAtDriveRoot,
                         testing::ValuesIn(rootMessageCases), nameOfRow);

} // namespace
} // namespace sorvane::test
