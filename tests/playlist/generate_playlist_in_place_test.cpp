#include "playlist/generate_playlist.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_access.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/slow_file_system.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

namespace fs = std::filesystem;

enum class Existing { None, File, LinkToAFile, FileOfTwoNames };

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
    // Replacing would have left the file's other name as it was; writing over it would not.
    {.name = "PlaylistWithAnotherNameLeftAlone",
     .existing = Existing::FileOfTwoNames,
     .expectedError = "Cannot write the playlist over {lists}/Playme.m3u: its folder takes no new "
                      "file, and the file has other names (hard links) that would change with it."},
    {.name = "NoPlaylistYet",
     .existing = Existing::None,
     .expectedError = "Cannot create {lists}/Playme.m3u: Permission denied"},
};

class GeneratePlaylistInPlace : public testing::TestWithParam<InPlaceCase>
{};

// The message the run shows, or what it threw, in an unprivileged child.
std::string generateUnprivileged(const PlaylistRequest& request)
{
    return runUnprivileged([&] {
        RecordingMessageBox messageBox;
        try {
            GeneratePlaylist(request, messageBox);
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
        return messageBox.shown().size() == 1 ? messageBox.shown()[0].text : "no message";
    });
}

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
        row.existing == Existing::LinkToAFile || row.existing == Existing::FileOfTwoNames
            ? root.path() / "keep.m3u"
            : playlist;
    if (row.existing != Existing::None) {
        root.write(written.lexically_relative(root.path()), old);
        fs::permissions(written, row.mode);
    }
    if (row.existing == Existing::LinkToAFile)
        fs::create_symlink(written, playlist);
    if (row.existing == Existing::FileOfTwoNames)
        fs::create_hard_link(written, playlist);
    fs::permissions(lists, fs::perms(0555));
    struct stat before
    {};
    ::stat(written.c_str(), &before);

    const std::string outcome =
        generateUnprivileged({.SourceDrive = "/",
                              .SourceFolder = (root.path() / "music").native(),
                              .FileNames = {"a.mp3"},
                              .TargetDrive = "/",
                              .TargetFolder = lists.native(),
                              .PlaylistName = "Playme.m3u"});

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

// How the playlist's disk is reached: straight, as tmpfs, which reserves room for a file's bytes,
// or through a file system that cannot reserve and only tells how much room is left.
enum class Disk { Reserving, NotReserving };

struct FullDiskCase
{
    const char* name;
    Disk disk;
};

const FullDiskCase fullDiskCases[] = {
    {"DiskThatReserves", Disk::Reserving},
    {"DiskThatCannotReserve", Disk::NotReserving},
};

class GeneratePlaylistInPlaceOnAFullDisk : public testing::TestWithParam<FullDiskCase>
{};

constexpr const char* noMount = "no FUSE mount: ";

// Writes to the file until the disk it is on has no room left.
void fillDisk(const fs::path& file)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const std::vector<char> block(64 * 1024, 'x');
    while (descriptor >= 0 && ::write(descriptor, block.data(), block.size()) > 0) {
    }
    const int error = errno;
    if (descriptor < 0 || error != ENOSPC)
        throw std::system_error(error, std::system_category(), "cannot fill the disk");
    ::close(descriptor);
}

// The disk holds the user's old playlist and no room more, in a folder of root's: the new text,
// longer, cannot be written over it, and the old one stays whole, as the message says.
TEST_P(GeneratePlaylistInPlaceOnAFullDisk, LeavesTheOldPlaylistWhole)
{
    const FullDiskCase& row = GetParam();
    const TemporaryFolder root;
    openToEveryone(root.path());
    root.write("music/a.mp3", "aaa");
    openToEveryone(root.path() / "music");
    const fs::path disk = root.makeFolder("disk");
    const fs::path seen = root.makeFolder("seen");
    const fs::path lists = row.disk == Disk::Reserving ? disk : seen;
    const std::string old = "old.mp3\r\n";

    const std::string outcome = runInChild([&] {
        mountPrivateTmpfs(disk, "size=512k,mode=0755");
        root.write("disk/Playme.m3u", old);
        if (::chown((disk / "Playme.m3u").c_str(), 65534, 65534) != 0)
            throw std::system_error(errno, std::system_category(), "chown");
        fillDisk(disk / "filler");
        std::optional<SlowFileSystem> through;
        if (row.disk == Disk::NotReserving) {
            try {
                through.emplace(disk, seen);
            } catch (const std::exception& failure) {
                return noMount + std::string(failure.what());
            }
        }
        const std::string shown =
            generateUnprivileged({.SourceDrive = "/",
                                  .SourceFolder = (root.path() / "music").native(),
                                  .FileNames = std::vector<NativeString>(2'000, "a.mp3"),
                                  .TargetDrive = "/",
                                  .TargetFolder = lists.native(),
                                  .PlaylistName = "Playme.m3u"});
        return shown + "\n" + readFile(disk / "Playme.m3u");
    });

    if (outcome.starts_with(noMount)) {
        if (SlowFileSystem::required())
            FAIL() << outcome;
        GTEST_SKIP() << outcome;
    }
    EXPECT_EQ(outcome, "Cannot write " + (lists / "Playme.m3u").native() +
                           ": No space left on device. The old file is unchanged.\n" + old);
}

// A write that fails once it has begun, here at the user's file size limit, cannot promise the
// old bytes any more: the message says so rather than that the old file is unchanged.
TEST(GeneratePlaylistInPlaceWriteFailure, SaysTheOldFileMayBePartlyWrittenOver)
{
    const TemporaryFolder root;
    openToEveryone(root.path());
    root.write("music/a.mp3", "aaa");
    openToEveryone(root.path() / "music");
    const fs::path lists = root.makeFolder("lists");
    const fs::path playlist = root.write("lists/Playme.m3u", "an old and longer playlist\r\n");
    ASSERT_EQ(::chown(playlist.c_str(), 65534, 65534), 0);

    const std::string outcome = runUnprivileged([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("no file size limit");
        RecordingMessageBox messageBox;
        try {
            GeneratePlaylist({.SourceDrive = "/",
                              .SourceFolder = (root.path() / "music").native(),
                              .FileNames = std::vector<NativeString>(2'000, "a.mp3"),
                              .TargetDrive = "/",
                              .TargetFolder = lists.native(),
                              .PlaylistName = "Playme.m3u"},
                             messageBox);
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
        return std::string("no failure");
    });

    EXPECT_EQ(outcome, "Cannot write " + playlist.native() +
                           ": File too large. The old file may be partly written over.");
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistInPlaceOnAFullDisk,
                         testing::ValuesIn(fullDiskCases), nameOfRow);

} // namespace
} // namespace sorvane::test
