/*
 * Checks the folder listings against what is particular to Windows: hidden and system attributes,
 * short names, Explorer's sort order and folders too large for one system call. Each test fills
 * its own temporary folder, lists it and compares the names in order.
 */
#include "system/listing.h"
#include "system/windows_api.h"
#include "tests/support/temporary_folder.h"

#include <cwchar>
#include <gtest/gtest.h>
#include <system_error>

namespace sorvane::test {
namespace {

using Names = std::vector<NativeString>;

// The attributes given replace the ones the file had. ASSERT_TRUE returns from this helper only:
// if the call fails, the test is marked as failed but its caller goes on.
void setAttributes(const NativeString& path, DWORD attributes)
{
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
}

TEST(WindowsListing, leavesOutHiddenAndSystemFiles)
{
    const TemporaryFolder folder;
    folder.write(L"seen.mp3");
    setAttributes(folder.write(L"hidden.mp3"), FILE_ATTRIBUTE_HIDDEN);
    setAttributes(folder.write(L"system.mp3"), FILE_ATTRIBUTE_SYSTEM);
    // Read-only is no reason to leave a file out, so this name is expected below; the folder made
    // next is left out although its name fits the pattern.
    setAttributes(folder.write(L"read only.mp3"), FILE_ATTRIBUTE_READONLY);
    folder.makeFolder(L"folder.mp3");
    EXPECT_EQ(listCandidateFiles(folder.native(), L"*.mp3").names,
              (Names{L"read only.mp3", L"seen.mp3"}));
}

// The system would match "*.mp3" against the short name X~1.MP3 of "x.mp3x" as well.
TEST(WindowsListing, matchesThePatternAgainstTheLongNameOnly)
{
    const TemporaryFolder folder;
    folder.write(L"x.mp3x");
    folder.write(L"a long name.mp3");
    folder.write(L"UPPER.MP3");
    EXPECT_EQ(listCandidateFiles(folder.native(), L"*.mp3").names,
              (Names{L"a long name.mp3", L"UPPER.MP3"}));
}

TEST(WindowsListing, sortsAsExplorerDoes)
{
    const TemporaryFolder folder;
    for (const wchar_t* name : {L"Track 10.mp3", L"track 1.mp3", L"Track 2.mp3", L"\u00e9clair.mp3",
                                L"Zebra.mp3", L"apple.mp3", L"Echo.mp3"})
        folder.write(name);
    EXPECT_EQ(listCandidateFiles(folder.native(), L"*.mp3").names,
              (Names{L"apple.mp3", L"Echo.mp3", L"\u00e9clair.mp3", L"track 1.mp3", L"Track 2.mp3",
                     L"Track 10.mp3", L"Zebra.mp3"}));
}

TEST(WindowsListing, listsHiddenFoldersOnlyWhenAsked)
{
    const TemporaryFolder folder;
    folder.makeFolder(L"Albums");
    setAttributes(folder.makeFolder(L"Secret"), FILE_ATTRIBUTE_HIDDEN);
    folder.write(L"file.mp3");
    EXPECT_EQ(listSubfolders(folder.native()), (Names{L"Albums"}));
    EXPECT_EQ(listSubfolders(folder.native(), HiddenFolders::Listed),
              (Names{L"Albums", L"Secret"}));
}

TEST(WindowsListing, anEmptyFolderIsReadAsEmpty)
{
    const TemporaryFolder folder;
    EXPECT_TRUE(listCandidateFiles(folder.native(), L"*.*").names.empty());
    EXPECT_TRUE(listSubfolders(folder.native()).empty());
}

// More entries than the system hands over at the first asking: every one is read.
TEST(WindowsListing, readsAFolderOfManyEntriesWhole)
{
    const TemporaryFolder folder;
    Names expected;
    // Padding to three digits makes the order of creation the sorted order, so the expected names
    // can be collected in the same loop. A name has 13 characters, which fit the buffer with their
    // terminator.
    for (int number = 0; number < 400; ++number) {
        wchar_t name[24];
        swprintf(name, 24, L"Track %03d.mp3", number);
        folder.write(name);
        expected.emplace_back(name);
    }
    EXPECT_EQ(listCandidateFiles(folder.native(), L"*.mp3").names, expected);
}

TEST(WindowsListing, aMissingFolderFailsWithTheSystemsReason)
{
    const TemporaryFolder folder;
    try {
        listCandidateFiles(folder.path() / L"gone", L"*.mp3");
        FAIL() << "a missing folder was listed";
    } catch (const std::system_error& failure) {
        // Comparing with std::errc goes by the portable condition, not by one particular Windows
        // error number.
        EXPECT_EQ(failure.code(), std::errc::no_such_file_or_directory) << failure.what();
    }
}

} // namespace
} // namespace sorvane::test
