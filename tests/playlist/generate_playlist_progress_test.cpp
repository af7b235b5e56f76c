#include "playlist/generate_playlist.h"
#include "runtime/task_waiter.h"
#include "runtime/threaded_tasks.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/slow_file_system.h"
#include "tests/support/temporary_folder.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sorvane::test {
namespace {

namespace fs = std::filesystem;

// Reads the count as the progress window's timer does. Once it has moved, the drive stops
// answering: a measuring still under way is then held at its next file, so what the count said
// was said while the measuring went on.
class CountWatcher : public TaskWaiter
{
public:
    explicit CountWatcher(SlowFileSystem& drive) : m_drive(drive) {}

    bool heldWhileMeasuring = false;
    std::size_t seen = 0;
    std::size_t total = 0;

protected:
    void waitInLoop(RunningTask& task) override
    {
        TaskProgress& progress = task.progress();
        while (!task.finished() && progress.done() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_drive.hold();
        heldWhileMeasuring = m_drive.waitUntilHolding(std::chrono::seconds(10));
        seen = progress.done();
        total = progress.total();
        m_drive.release();
        while (!endsWithin(task, std::chrono::seconds(1)))
            ;
    }

private:
    SlowFileSystem& m_drive;
};

// Over storage that takes its time with each file, the count goes up with each file measured,
// not once for many.
TEST(GeneratePlaylistProgress, CountsEachFileAsItIsMeasured)
{
    constexpr int fileCount = 41;
    const TemporaryFolder root;
    const fs::path music = root.makeFolder("music");
    const fs::path lists = root.makeFolder("lists");
    const fs::path seen = root.makeFolder("seen");
    std::vector<NativeString> names;
    std::string expected;
    char name[16];
    for (int i = 0; i < fileCount; ++i) {
        std::snprintf(name, sizeof name, "%02d.mp3", i);
        root.write("music/" + std::string(name), "ID3");
        names.emplace_back(name);
        expected += seen.native() + "/" + name + "\r\n";
    }
    std::optional<SlowFileSystem> drive;
    try {
        drive.emplace(music, seen);
    } catch (const std::exception& failure) {
        if (SlowFileSystem::required())
            FAIL() << failure.what();
        GTEST_SKIP() << failure.what();
    }
    drive->setDelay(std::chrono::milliseconds(10));
    CountWatcher watcher(*drive);
    ThreadedTasks tasks(watcher);
    RecordingMessageBox messageBox;
    const PlaylistRequest request{.SourceDrive = "/",
                                  .SourceFolder = seen.native(),
                                  .FileNames = std::move(names),
                                  .TargetDrive = "/",
                                  .TargetFolder = lists.native(),
                                  .PlaylistName = "Playme.m3u"};

    GeneratePlaylist(request, {}, messageBox, tasks);

    EXPECT_TRUE(watcher.heldWhileMeasuring) << "the count moved only once the measuring had ended";
    EXPECT_GT(watcher.seen, 0u);
    EXPECT_LT(watcher.seen, static_cast<std::size_t>(fileCount));
    EXPECT_EQ(watcher.total, static_cast<std::size_t>(fileCount));
    EXPECT_EQ(readFile(lists / "Playme.m3u"), expected);
}

} // namespace
} // namespace sorvane::test
