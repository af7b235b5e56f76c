/*
 * Tests the mount from outside: files are made on one side, source folder or mount, and looked at
 * from the other. The fixture mounts a fresh SlowFileSystem for each test and skips the test where
 * that fails, unless a mount is required. Tests of holding start the blocking call on another
 * thread and wait until the gate reports it held before they check anything or let it go.
 */
#include "system/listing.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_access.h"
#include "tests/support/slow_file_system.h"
#include "tests/support/temporary_folder.h"

#include <cerrno>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace sorvane::test {
namespace {

namespace fs = std::filesystem;

class SlowFileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        openToEveryone(folder.path());
        source = folder.makeFolder("source");
        openToEveryone(source);
        mountPoint = folder.makeFolder("mount");
        try {
            slow.emplace(source, mountPoint);
        } catch (const std::exception& failure) {
            if (SlowFileSystem::required())
                FAIL() << failure.what();
            GTEST_SKIP() << failure.what();
        }
    }

    // The errno of a stat through the mount, 0 when it succeeded.
    int statThroughMount(const std::string& name) const
    {
        struct stat status;
        return ::stat((mountPoint / name).c_str(), &status) == 0 ? 0 : errno;
    }

    TemporaryFolder folder;
    fs::path source;
    fs::path mountPoint;
    // Declared last, so destroyed first: the mount goes before the temporary folder that contains
    // its mount point.
    std::optional<SlowFileSystem> slow;
};

TEST_F(SlowFileSystemTest, PassesReadsAndWritesThroughToTheSourceFolder)
{
    folder.write("source/a.mp3", "ID3");
    folder.write("source/b.mp3", "");
    folder.makeFolder("source/Live");

    EXPECT_EQ(listCandidateFiles(mountPoint.native(), "*.mp3").names,
              (std::vector<NativeString>{"a.mp3", "b.mp3"}));
    EXPECT_EQ(listSubfolders(mountPoint.native()), std::vector<NativeString>{"Live"});
    EXPECT_EQ(fs::file_size(mountPoint / "a.mp3"), 3u);

    // The unnamed stream closes at the end of the statement, so the content is written before the
    // rename.
    std::ofstream(mountPoint / "list.m3u") << "a.mp3\r\n";
    fs::rename(mountPoint / "list.m3u", mountPoint / "Playme.m3u");
    EXPECT_EQ(readFile(source / "Playme.m3u"), "a.mp3\r\n");
}

// Nothing is cached: every look at a file asks the file system again.
TEST_F(SlowFileSystemTest, AnswersEveryStatItself)
{
    folder.write("source/a.mp3", "ID3");
    ASSERT_EQ(statThroughMount("a.mp3"), 0);
    const long before = slow->requests();
    ASSERT_EQ(statThroughMount("a.mp3"), 0);
    ASSERT_EQ(statThroughMount("a.mp3"), 0);
    // At least two, because one stat may take more than one request.
    EXPECT_GE(slow->requests() - before, 2);
}

TEST_F(SlowFileSystemTest, HoldsRequestsUntilReleased)
{
    folder.write("source/a.mp3", "ID3");
    slow->hold();
    auto stat = std::async(std::launch::async, [this] { return statThroughMount("a.mp3"); });
    ASSERT_TRUE(slow->waitUntilHolding());
    EXPECT_EQ(stat.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    slow->release();
    EXPECT_EQ(stat.get(), 0);
    // The gate lowers its count before the request is answered, so once get() has returned the
    // count is back at 0.
    EXPECT_EQ(slow->holding(), 0);
}

TEST_F(SlowFileSystemTest, HoldingWritesLetsReadsThrough)
{
    folder.write("source/a.mp3", "ID3");
    slow->holdWrites();
    auto write = std::async(std::launch::async, [this] {
        std::ofstream file(mountPoint / "b.m3u");
        // The flush sends the bytes to the mount here; they would otherwise stay in the stream's
        // buffer until it closes.
        file << "a.mp3" << std::flush;
        return file.good();
    });
    ASSERT_TRUE(slow->waitUntilHolding());
    EXPECT_EQ(statThroughMount("a.mp3"), 0);
    EXPECT_EQ(readFile(mountPoint / "a.mp3"), "ID3");
    // Creating the file is no write to the gate, so it exists already, still without bytes.
    EXPECT_EQ(readFile(source / "b.m3u"), "");

    slow->release();
    EXPECT_TRUE(write.get());
    EXPECT_EQ(readFile(source / "b.m3u"), "a.mp3");
}

// A test that ends while its mount still holds a request leaves nothing stuck or mounted.
TEST_F(SlowFileSystemTest, UnmountingLetsAHeldRequestGo)
{
    slow->hold();
    auto stat = std::async(std::launch::async, [this] { return statThroughMount("a.mp3"); });
    ASSERT_TRUE(slow->waitUntilHolding());

    slow.reset();
    // The result is left unchecked, since a request cut off by the unmount may fail; what counts
    // is that the call returns.
    stat.get();
    struct stat mountStatus;
    struct stat folderStatus;
    // Equal device numbers mean that the mount point is an ordinary folder of its parent's file
    // system again.
    ASSERT_EQ(::stat(mountPoint.c_str(), &mountStatus), 0);
    ASSERT_EQ(::stat(folder.path().c_str(), &folderStatus), 0);
    EXPECT_EQ(mountStatus.st_dev, folderStatus.st_dev) << "the mount is still there";
}

// Mounted for every user, yet each meets the permissions of the files themselves.
TEST_F(SlowFileSystemTest, LetsOtherUsersInUnderTheFolderPermissions)
{
    folder.write("source/open/a.mp3", "ID3");
    openToEveryone(source / "open");
    folder.makeFolder("source/closed");
    closeToEveryone(source / "closed");

    const std::string seen = runUnprivileged([this] {
        const auto names = listCandidateFiles((mountPoint / "open").native(), "*.*").names;
        std::string outcome = names.size() == 1 ? names.front() : "?";
        try {
            // This must throw for the test to pass. Each way it can go adds its own words, so a
            // failed comparison shows which it was.
            listSubfolders((mountPoint / "closed").native());
            outcome += " closed read";
        } catch (const std::system_error& failure) {
            outcome += failure.code().value() == EACCES ? " closed denied" : " closed failed";
        }
        return outcome;
    });
    EXPECT_EQ(seen, "a.mp3 closed denied");
}

} // namespace
} // namespace sorvane::test
