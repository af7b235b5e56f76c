#include "playlist/generate_playlist.h"
#include "runtime/threaded_tasks.h"
#include "system/message_box.h"
#include "tests/support/slow_file_system.h"
#include "tests/support/temporary_folder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>

namespace sorvane::test {
namespace {

namespace fs = std::filesystem;

// A user who presses Cancel once the progress window has been up for a while.
class CancellingWaiter : public TaskWaiter
{
public:
    void waitInLoop(RunningTask& task) override
    {
        if (!endsWithin(task, std::chrono::seconds(2)))
            task.progress().cancel();
    }
};

// Answers the question No just as the playlist's drive stops answering.
class NoAsTheDriveDies : public MessageBox
{
public:
    explicit NoAsTheDriveDies(SlowFileSystem& drive) : m_drive(drive) {}

    int show(const std::string&, int, const std::string&) override
    {
        m_drive.hold();
        return ResultNo;
    }

private:
    SlowFileSystem& m_drive;
};

// After a No, letting go of the new file touches its drive: where that drive has stopped
// answering, the window is not held up, and the user's Cancel gives the task up as any other.
TEST(GeneratePlaylistOnADeadDrive, NoToTheQuestionLeavesTheWindowFree)
{
    const TemporaryFolder root;
    root.write("music/a.mp3", "aaa");
    const fs::path lists = root.makeFolder("lists");
    root.write("lists/notes.txt", "my notes\n");
    const fs::path seen = root.makeFolder("seen");
    std::optional<SlowFileSystem> drive;
    try {
        drive.emplace(lists, seen);
    } catch (const std::exception& failure) {
        if (SlowFileSystem::required())
            FAIL() << failure.what();
        GTEST_SKIP() << failure.what();
    }
    CancellingWaiter waiter;
    std::optional<ThreadedTasks> tasks(std::in_place, waiter);
    NoAsTheDriveDies messageBox(*drive);

    // Should the window be held up after all, the drive answers again after a while, so that
    // the test ends and says so.
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::atomic<bool> heldUp = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!returned.wait_for(lock, std::chrono::seconds(30), [&] { return done; })) {
            heldUp = true;
            drive->release();
        }
    });
    bool cancelled = false;
    try {
        GeneratePlaylist({.SourceDrive = "/",
                          .SourceFolder = (root.path() / "music").native(),
                          .FileNames = {"a.mp3"},
                          .TargetDrive = "/",
                          .TargetFolder = seen.native(),
                          .PlaylistName = "notes.txt"},
                         {}, messageBox, *tasks);
    } catch (const TaskCancelled&) {
        cancelled = true;
    }
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    returned.notify_one();
    watchdog.join();
    drive->release();
    tasks.reset();

    EXPECT_FALSE(heldUp) << "the window waited for the drive";
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(readFile(lists / "notes.txt"), "my notes\n");
}

} // namespace
} // namespace sorvane::test
