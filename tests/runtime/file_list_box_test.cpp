#include "runtime/file_list_box.h"
#include "runtime/folder_reads.h"
#include "system/error.h"
#include "system/task_runner.h"
#include "tests/support/native.h"
#include "tests/support/system_reason.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

using Names = std::vector<NativeString>;

DirectTasks tasks;
FolderReads reads{tasks};
const std::string missing = systemReasonFor("No such file or directory", windowsPathNotFound);

// Unread until read, so that the window can show first; an unread list is no empty list.
TEST(FileListBox, startsUnreadOnTheWorkingFolderAndReadsEveryFile)
{
    const TemporaryFolder folder;
    folder.write("b.mp3", "x");
    folder.write("a.txt", "x");
    FileListBox box(folder.native(), reads);
    EXPECT_EQ(box.Path(), folder.native());
    EXPECT_EQ(box.Pattern(), native("*.*"));
    EXPECT_TRUE(box.isUnread());
    EXPECT_EQ(box.readFailure(),
              "The files of " + displayText(folder.native()) + " have not been read.");
    EXPECT_EQ(box.ListCount(), 0u);

    box.refresh();
    EXPECT_FALSE(box.isUnread());
    ASSERT_EQ(box.ListCount(), 2u);
    EXPECT_EQ(box.List(0), native("a.txt"));
    EXPECT_EQ(box.List(1), native("b.mp3"));
}

// Files that appear later are seen only when the folder is read again.
TEST(FileListBox, readsOnlyWhenPathOrPatternIsSet)
{
    const TemporaryFolder folder;
    folder.write("1.mp3", "x");
    FileListBox box(folder.native(), reads);
    box.refresh();
    folder.write("2.mp3", "x");
    EXPECT_EQ(box.names(), natives({"1.mp3"}));
    box.setPattern(native("*.MP3"));
    EXPECT_EQ(box.names(), natives({"1.mp3", "2.mp3"}));
    folder.write("3.mp3", "x");
    folder.write("notes.txt", "x");
    EXPECT_EQ(box.ListCount(), 2u);
    box.setPath(folder.native());
    EXPECT_EQ(box.names(), natives({"1.mp3", "2.mp3", "3.mp3"}));
}

TEST(FileListBox, unreadableFolderFailsAndKeepsTheOldList)
{
    const TemporaryFolder folder;
    folder.write("1.mp3", "x");
    FileListBox box(folder.native(), reads);
    box.refresh();
    const NativeString gone = joinPath(folder.native(), native("gone"));
    try {
        box.setPath(gone);
        FAIL() << "no failure";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(),
                  "Cannot read the files of " + displayText(gone) + ": " + missing + ".");
    }
    EXPECT_EQ(box.Path(), folder.native());
    EXPECT_EQ(box.names(), natives({"1.mp3"}));
    EXPECT_FALSE(box.isUnread());
}

TEST(FileListBox, workingFolderThatCannotBeReadStartsUnreadNotEmpty)
{
    const TemporaryFolder folder;
    folder.write("1.mp3", "x");
    const NativeString gone = joinPath(folder.native(), native("gone"));
    FileListBox box(gone, native("*.mp3"), reads);
    EXPECT_THROW(box.refresh(), Error);
    EXPECT_TRUE(box.isUnread());
    EXPECT_EQ(box.readFailure(),
              "Cannot read the files of " + displayText(gone) + ": " + missing + ".");
    EXPECT_EQ(box.Path(), gone);
    EXPECT_EQ(box.ListCount(), 0u);

    box.setPath(folder.native());
    EXPECT_FALSE(box.isUnread());
    EXPECT_EQ(box.names(), natives({"1.mp3"}));
}

// A list read afresh sees the folder as it is now; one that could not be read afresh is unread,
// since its old names may be gone.
TEST(FileListBox, refreshReadsTheFolderAgain)
{
    const TemporaryFolder disk;
    const NativeString folder = disk.makeFolder("music").native();
    disk.write("music/1.mp3", "x");
    FileListBox box(folder, native("*.mp3"), reads);
    disk.write("music/2.mp3", "x");
    box.refresh();
    EXPECT_EQ(box.names(), natives({"1.mp3", "2.mp3"}));

    std::filesystem::remove_all(folder);
    try {
        box.refresh();
        FAIL() << "no failure";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(),
                  "Cannot read the files of " + displayText(folder) + ": " + missing + ".");
    }
    EXPECT_TRUE(box.isUnread());
    EXPECT_EQ(box.readFailure(),
              "Cannot read the files of " + displayText(folder) + ": " + missing + ".");
    EXPECT_EQ(box.ListCount(), 0u);
    EXPECT_EQ(box.Path(), folder);

    disk.write("music/3.mp3", "x");
    box.refresh();
    EXPECT_FALSE(box.isUnread());
    EXPECT_EQ(box.names(), natives({"3.mp3"}));
}

// The names handed out are the list's own, not a copy, and stay as they were whatever is read
// after: a read makes a list of its own rather than changing the one in hand.
TEST(FileListBox, namesAsReadStayAsTheyWereThroughLaterReads)
{
    const TemporaryFolder disk;
    const NativeString folder = disk.makeFolder("music").native();
    disk.write("music/1.mp3", "x");
    FileListBox box(folder, native("*.mp3"), reads);
    box.refresh();
    const std::shared_ptr<const Names> asRead = box.namesAsRead();
    EXPECT_EQ(asRead.get(), &box.names());

    disk.write("music/2.mp3", "x");
    box.refresh();
    box.setPattern(native("*.*"));
    std::filesystem::remove_all(folder);
    EXPECT_THROW(box.refresh(), Error);
    EXPECT_EQ(*asRead, natives({"1.mp3"}));
}

} // namespace
} // namespace sorvane::test
