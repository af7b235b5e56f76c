#include "system/listing.h"
#include "system/task_progress.h"
#include "tests/support/folder_access.h"
#include "tests/support/slow_file_system.h"
#include "tests/support/temporary_folder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace sorvane::test {
namespace {

using namespace std::chrono_literals;

constexpr int linkCount = 12;

// On storage that answers each request late, a folder read counts each entry as it reads it, so
// that a window watching the count sees it move while the read goes on. Links are the entries
// whose kind takes a request of their own to find.
TEST(ListingProgress, countsEachEntryWhileTheReadGoesOn)
{
    const TemporaryFolder source;
    const TemporaryFolder targets;
    openToEveryone(source.path());
    for (int number = 0; number < linkCount; ++number) {
        const std::string name = "album " + std::to_string(number);
        std::filesystem::create_directory(targets.path() / name);
        std::filesystem::create_directory_symlink(targets.path() / name, source.path() / name);
    }
    const TemporaryFolder mounts;
    const std::filesystem::path mountPoint = mounts.makeFolder("slow");
    std::optional<SlowFileSystem> slow;
    try {
        slow.emplace(source.path(), mountPoint);
    } catch (const std::exception& failure) {
        if (SlowFileSystem::required())
            FAIL() << failure.what();
        GTEST_SKIP() << failure.what();
    }
    slow->setDelay(20ms);

    TaskProgress progress;
    std::atomic<bool> done = false;
    std::size_t listed = 0;
    std::thread reading([&] {
        listed = listSubfolders(mountPoint.native(), HiddenFolders::LeftOut, &progress).size();
        done = true;
    });
    std::set<std::size_t> seen;
    while (!done) {
        seen.insert(progress.done());
        std::this_thread::sleep_for(1ms);
    }
    reading.join();

    EXPECT_EQ(listed, static_cast<std::size_t>(linkCount));
    EXPECT_GE(progress.done(), static_cast<std::size_t>(linkCount));
    std::erase_if(seen, [](std::size_t count) { return count == 0 || count >= linkCount; });
    EXPECT_GE(seen.size(), static_cast<std::size_t>(linkCount) / 2)
        << "counts seen while the read went on";
}

} // namespace
} // namespace sorvane::test
