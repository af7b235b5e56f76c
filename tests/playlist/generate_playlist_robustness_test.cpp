// Runs that end in ways the failure table cannot hold: killed on the way, on a file system that
// cannot write unnamed files, over a name that is a link, in a folder of a long path.
#include "playlist/generate_playlist.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/temporary_folder.h"

#include <climits>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace sorvane::test {
namespace {

PlaylistRequest requestIn(const TemporaryFolder& root, std::vector<NativeString> names)
{
    return {.SourceDrive = "/",
            .SourceFolder = root.native(),
            .FileNames = std::move(names),
            .TargetDrive = "/",
            .TargetFolder = root.native(),
            .PlaylistName = "Playme.m3u"};
}

// From here on the kernel answers every request for an unnamed file as a file system without
// them does (vfat, as on most music sticks).
void refuseUnnamedFiles()
{
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, __O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) != 0)
        throw std::system_error(errno, std::system_category(), "seccomp");
}

TEST(GeneratePlaylistWithoutUnnamedFiles, ReplacesThePlaylistAndLeavesNoTemporaryFile)
{
    const TemporaryFolder root;
    root.write("a.mp3", "aa");
    root.write("Playme.m3u", "old.mp3\r\n");

    const std::string outcome = runInChild([&] {
        refuseUnnamedFiles();
        if (::open(root.native().c_str(), O_TMPFILE | O_WRONLY, 0666) >= 0 || errno != EOPNOTSUPP)
            return std::string("unnamed files are still allowed");
        RecordingMessageBox messageBox;
        GeneratePlaylist(requestIn(root, {"a.mp3"}), messageBox);
        try {
            GeneratePlaylist(requestIn(root, {"a.mp3", "gone.mp3"}), messageBox);
        } catch (const std::exception&) {
        }
        return describe(snapshotFolder(root.path()));
    });

    EXPECT_EQ(outcome, describe({{"a.mp3", "aa"}, {"Playme.m3u", "a.mp3\r\n"}}));
}

// Runs the generator in a child that the file size limit kills while it writes.
int killedRunStatus(const PlaylistRequest& request, bool withoutUnnamedFiles)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (withoutUnnamedFiles)
            refuseUnnamedFiles();
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        RecordingMessageBox messageBox;
        try {
            GeneratePlaylist(request, messageBox);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

std::vector<std::string> hiddenNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().native().starts_with(".sorvane-"))
            names.push_back(entry.path().filename());
    }
    return names;
}

// A run killed while it writes (here by the file size limit's signal) leaves the old playlist
// whole and no file of its own behind.
TEST(GeneratePlaylist, KilledRunLeavesNothingBehind)
{
    const TemporaryFolder root;
    root.write("a.mp3", "aa");
    root.write("Playme.m3u", "old.mp3\r\n");
    const FolderSnapshot before = snapshotFolder(root.path());

    const int status =
        killedRunStatus(requestIn(root, std::vector<NativeString>(5'000, "a.mp3")), false);

    ASSERT_TRUE(WIFSIGNALED(status)) << "the run was meant to be killed";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(snapshotFolder(root.path()), before);
}

// Where a killed run had to leave its hidden file, the next run removes it, and only it: not
// the file of a run still writing (held locked), nor names or kinds of file that are not ours.
TEST(GeneratePlaylistWithoutUnnamedFiles, NextRunRemovesOnlyWhatAKilledRunLeft)
{
    const TemporaryFolder root;
    root.write("a.mp3", "aa");
    root.write("Playme.m3u", "old.mp3\r\n");
    const int status =
        killedRunStatus(requestIn(root, std::vector<NativeString>(5'000, "a.mp3")), true);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run was meant to be killed";
    ASSERT_EQ(hiddenNames(root.path()).size(), 1u) << "the killed run left no hidden file";
    const auto writing = root.write(".sorvane-0123456789", "still being written");
    const int held = ::open(writing.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    root.write(".sorvane-short", "not our pattern");
    root.write(".sorvane-ABCDEFGHIJ", "not our letters");
    std::filesystem::create_directory(root.path() / ".sorvane-folder0000");
    std::filesystem::create_symlink("a.mp3", root.path() / ".sorvane-link000000");

    const std::string outcome = runInChild([&] {
        refuseUnnamedFiles();
        RecordingMessageBox messageBox;
        GeneratePlaylist(requestIn(root, {"a.mp3"}), messageBox);
        return describe(snapshotFolder(root.path()));
    });
    ::close(held);

    EXPECT_EQ(outcome, describe({{".sorvane-0123456789", "still being written"},
                                 {".sorvane-ABCDEFGHIJ", "not our letters"},
                                 {".sorvane-folder0000", "<folder>"},
                                 {".sorvane-link000000", "aa"},
                                 {".sorvane-short", "not our pattern"},
                                 {"Playme.m3u", "a.mp3\r\n"},
                                 {"a.mp3", "aa"}}));
}

// Where the file system has unnamed files, a run killed between naming its finished file and
// moving it into place leaves it under its hidden name. The next run removes it, but not the file
// of a run still writing, held locked by another process.
TEST(GeneratePlaylist, NextRunRemovesTheNamedFileOfAKilledRun)
{
    const TemporaryFolder root;

    const std::string outcome = runInChild([&] {
        mountPrivateTmpfs(root.path(), "size=1m");
        const int unnamed = ::open(root.native().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (unnamed < 0)
            return std::string("no unnamed files here");
        ::close(unnamed);
        root.write("a.mp3", "aa");
        root.write("Playme.m3u", "old.mp3\r\n");
        root.write(".sorvane-k1lledrun0", "a.mp3\r\n");
        const auto writing = root.write(".sorvane-0123456789", "still being written");
        const int held = ::open(writing.c_str(), O_RDONLY | O_CLOEXEC);
        if (::flock(held, LOCK_EX | LOCK_NB) != 0)
            return std::string("cannot hold the file");
        return runInChild([&] {
            ::close(held);
            RecordingMessageBox messageBox;
            GeneratePlaylist(requestIn(root, {"a.mp3"}), messageBox);
            return describe(snapshotFolder(root.path()));
        });
    });

    EXPECT_EQ(outcome, describe({{".sorvane-0123456789", "still being written"},
                                 {"Playme.m3u", "a.mp3\r\n"},
                                 {"a.mp3", "aa"}}));
}

// The link that has the playlist's name is replaced; the file it leads to stays as it was.
TEST(GeneratePlaylist, ReplacesALinkNotTheFileItLeadsTo)
{
    const TemporaryFolder root;
    root.write("music/a.mp3", "aa");
    root.write("elsewhere/keep.m3u", "kept\r\n");
    std::filesystem::create_symlink("../elsewhere/keep.m3u", root.path() / "music/Playme.m3u");
    RecordingMessageBox messageBox;
    PlaylistRequest request = requestIn(root, {"a.mp3"});
    request.SourceFolder = request.TargetFolder = (root.path() / "music").native();

    GeneratePlaylist(request, messageBox);

    EXPECT_FALSE(std::filesystem::is_symlink(root.path() / "music/Playme.m3u"));
    EXPECT_EQ(readFile(root.path() / "music/Playme.m3u"), "a.mp3\r\n");
    EXPECT_EQ(readFile(root.path() / "elsewhere/keep.m3u"), "kept\r\n");
}

// A file made and removed by its name within an open folder, for a path too long to name it by.
class FileInFolder
{
public:
    FileInFolder(const std::filesystem::path& folder, std::string name, std::string_view content)
        : m_folder(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
          m_name(std::move(name))
    {
        const int file =
            ::openat(m_folder, m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0 || ::write(file, content.data(), content.size()) < 0 || ::close(file) != 0)
            throw std::system_error(errno, std::system_category(), "cannot write " + m_name);
    }
    ~FileInFolder()
    {
        ::unlinkat(m_folder, m_name.c_str(), 0);
        ::close(m_folder);
    }
    FileInFolder(const FileInFolder&) = delete;
    FileInFolder& operator=(const FileInFolder&) = delete;

private:
    int m_folder;
    std::string m_name;
};

// The folder's path and a name together are longer than any path the system takes, yet the
// playlist in that folder needs only the name.
TEST(GeneratePlaylist, ListsANameThatMakesTooLongAPathWithItsFolder)
{
    const TemporaryFolder root;
    std::filesystem::path folder = root.path();
    while (folder.native().size() < 3'900)
        folder /= std::string(200, 'f');
    std::filesystem::create_directories(folder);
    const std::string name = std::string(196, 'n') + ".mp3";
    ASSERT_GT(folder.native().size() + 1 + name.size(), std::size_t(PATH_MAX));
    const FileInFolder song(folder, name, "ID3");
    PlaylistRequest request = requestIn(root, {name});
    request.SourceFolder = request.TargetFolder = folder.native();
    RecordingMessageBox messageBox;

    GeneratePlaylist(request, messageBox);

    EXPECT_EQ(readFile(folder / "Playme.m3u"), name + "\r\n");
    EXPECT_EQ(messageBox.shown().size(), 1u);
}

} // namespace
} // namespace sorvane::test
