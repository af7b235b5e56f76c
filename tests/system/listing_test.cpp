/*
 * Makes real folders in a temporary place and checks what the three listing functions return for
 * them and which system error they throw. One table gives the entries to make, a pattern and the
 * names expected; a second wraps each listing function behind one signature, so that the same
 * failure tests run on them all. Each test builds its own folder, so no state passes from one to
 * the next. Entries that need links, pipes, a leading dot or a line break are built only off
 * Windows.
 */
#include "system/listing.h"
#include "tests/support/native.h"
#include "tests/support/system_reason.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/folder_entries.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <system_error>

#ifndef _WIN32
#include "tests/support/child_process.h"
#include "tests/support/folder_access.h"
#endif

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

using Names = std::vector<NativeString>;

// The expected names are compared as a sequence, so a row fixes their order as well as their
// choice.
struct CandidateFilesCase
{
    const char* name;
    std::vector<FolderEntry> entries;
    const char* pattern;
    std::vector<std::string> expected;
    // Empty by default, so a row that leaves it out still checks that no name was set apart.
    std::vector<std::string> leftOut = {}; // since no playlist line can hold them
};

class CandidateFiles : public testing::TestWithParam<CandidateFilesCase>
{};

TEST_P(CandidateFiles, listsMatchingFilesInNaturalOrder)
{
    const TemporaryFolder folder;
    makeEntries(folder.path(), GetParam().entries);
    const auto listed = listCandidateFiles(folder.native(), native(GetParam().pattern));
    EXPECT_EQ(listed.names, natives(GetParam().expected));
    EXPECT_EQ(listed.leftOut, natives(GetParam().leftOut));
}

// The pattern has to cover the whole name: "e.mp3.txt" fails "*.mp3". A question mark takes one
// character, not one byte, so "?.mp3" matches the two bytes C3 A9 before the dot but not "a1". In
// natural order runs of digits compare as numbers: "Track 2" comes before "Track 10", which plain
// text order would reverse.
const CandidateFilesCase candidateFilesCases[] = {
    {"patternIgnoresCase",
     {{"a.mp3"}, {"B.MP3"}, {"c.Mp3"}, {"d.txt"}, {"e.mp3.txt"}},
     "*.mp3",
     {"a.mp3", "B.MP3", "c.Mp3"}},
    {"upperCasePatternIgnoresCase", {{"a.mp3"}, {"B.MP3"}, {"d.txt"}}, "*.MP3", {"a.mp3", "B.MP3"}},
    {"starDotStarMatchesNamesWithoutDot",
     {{"noext"}, {"a.b"}, {"x.mp3"}},
     "*.*",
     {"a.b", "noext", "x.mp3"}},
    {"questionMarkIsOneCharacter",
     {{"a1.mp3"}, {"a12.mp3"}, {"a.mp3"}, {"\xC3\xA9.mp3"}},
     "?.mp3",
     {"a.mp3", "\xC3\xA9.mp3"}},
#ifndef _WIN32
    // Hidden by a leading dot and linked as on Linux; no Windows file name holds a line break.
    {"hiddenFilesLeftOut", {{".hidden.mp3"}, {"seen.mp3"}}, "*.mp3", {"seen.mp3"}},
    // Only a line break keeps a name out of a playlist line; one that is left out for another
    // reason (pattern, hidden, no file) is not told as left out for its line break.
    {"namesWithLineBreaksSetApart",
     {{"a tab\there.mp3"},
      {"b escape\x1b[1m.mp3"},
      {"c delete\x7F.mp3"},
      {"d plain.mp3"},
      {"e line\nfeed.mp3"},
      {"f carriage\rreturn.mp3"},
      {"g line\nfeed.txt"},
      {".h hidden\n.mp3"},
      {"i folder\n.mp3", FolderEntry::Folder}},
     "*.mp3",
     {"a tab\there.mp3", "b escape\x1b[1m.mp3", "c delete\x7F.mp3", "d plain.mp3"},
     {"e line\nfeed.mp3", "f carriage\rreturn.mp3"}},
    {"linksToFilesKeptOtherLinksLeftOut",
     {{"file.mp3"},
      {"link.mp3", FolderEntry::LinkToFile},
      {"folderlink.mp3", FolderEntry::LinkToFolder},
      {"broken.mp3", FolderEntry::BrokenLink},
      {"folder.mp3", FolderEntry::Folder},
      {"pipe.mp3", FolderEntry::Pipe}},
     "*.mp3",
     {"file.mp3", "link.mp3"}},
#endif
    {"naturalOrder",
     {{"Track 10.mp3"}, {"Track 2.mp3"}, {"track 1.mp3"}, {"Album.mp3"}},
     "*.mp3",
     {"Album.mp3", "track 1.mp3", "Track 2.mp3", "Track 10.mp3"}},
    {"emptyFolder", {}, "*.*", {}},
};

// GoogleTest needs the suffixes that nameOfRow gives to be unique in the suite and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Listing, CandidateFiles, testing::ValuesIn(candidateFilesCases),
                         nameOfRow);

#ifndef _WIN32
// Links, and hidden by a leading dot: Linux's own.
TEST(Subfolders, listsFoldersAndLinksToFoldersInNaturalOrder)
{
    const TemporaryFolder folder;
    // The mix of upper and lower case and the numbers 9 and 10 make byte order differ from the
    // order expected: by bytes "disc 10" would come before "disc 9".
    makeEntries(folder.path(), {{"b", FolderEntry::Folder},
                                {"A", FolderEntry::Folder},
                                {"disc 10", FolderEntry::Folder},
                                {"disc 9", FolderEntry::Folder},
                                {".hidden", FolderEntry::Folder},
                                {"file"},
                                {"linked", FolderEntry::LinkToFolder},
                                {"linked file", FolderEntry::LinkToFile},
                                {"broken", FolderEntry::BrokenLink}});
    EXPECT_EQ(listSubfolders(folder.native()), (Names{"A", "b", "disc 9", "disc 10", "linked"}));
    // ".link-targets" is not among the entries asked for above: it comes with the links that
    // makeEntries makes. Its leading dot hides it, so it shows up only in this call.
    EXPECT_EQ(listSubfolders(folder.native(), HiddenFolders::Listed),
              (Names{".hidden", ".link-targets", "A", "b", "disc 9", "disc 10", "linked"}));
}
#endif

// One pass keeps each entry as the two listings would: the kinds, links, hidden entries, pattern
// and order of each.
TEST(FolderContents, holdsTheSubfoldersAndTheCandidateFilesOfOneRead)
{
    const TemporaryFolder folder;
    // "folder.mp3" is a folder whose name fits the pattern: it has to appear among the subfolders
    // and not among the files.
    makeEntries(folder.path(), {{"disc 10", FolderEntry::Folder},
                                {"disc 9", FolderEntry::Folder},
                                {"Track 10.mp3"},
                                {"track 2.MP3"},
                                {"notes.txt"},
                                {"folder.mp3", FolderEntry::Folder},
#ifndef _WIN32
                                {".hidden", FolderEntry::Folder},
                                {".hidden.mp3"},
                                {"linked", FolderEntry::LinkToFolder},
                                {"linked.mp3", FolderEntry::LinkToFile},
                                {"broken.mp3", FolderEntry::BrokenLink},
                                {"line\nbreak.mp3"},
#endif
                                {"cover.jpg"}});
    const FolderContents contents =
        listFolderContents(folder.native(), HiddenFolders::LeftOut, native("*.mp3"));
#ifndef _WIN32
    // The link to a folder counts as a subfolder and the link to a file as a file, while the
    // broken link is in none of the lists.
    EXPECT_EQ(contents.subfolders, natives({"disc 9", "disc 10", "folder.mp3", "linked"}));
    EXPECT_EQ(contents.files.names, natives({"linked.mp3", "track 2.MP3", "Track 10.mp3"}));
    EXPECT_EQ(contents.files.leftOut, natives({"line\nbreak.mp3"}));
    EXPECT_EQ(
        listFolderContents(folder.native(), HiddenFolders::Listed, native("*.mp3")).subfolders,
        natives({".hidden", ".link-targets", "disc 9", "disc 10", "folder.mp3", "linked"}));
#else
    EXPECT_EQ(contents.subfolders, natives({"disc 9", "disc 10", "folder.mp3"}));
    EXPECT_EQ(contents.files.names, natives({"track 2.MP3", "Track 10.mp3"}));
#endif
}

// One listing function with its other arguments fixed. The result is dropped, since these tests
// look only at whether the call throws and what.
struct FailureCase
{
    const char* name;
    std::function<void(const NativeString&)> list;
};

class ListingFailure : public testing::TestWithParam<FailureCase>
{};

// The system's own reason travels up, for the controls to tell the user.
TEST_P(ListingFailure, missingFolderGivesNoSuchFile)
{
    const TemporaryFolder folder;
    try {
        GetParam().list(joinPath(folder.native(), native("gone")));
        // FAIL records the failure and returns from the test, so a listing that wrongly succeeds
        // cannot pass by skipping the catch block.
        FAIL() << "no failure";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), systemCodeFor(ENOENT, windowsPathNotFound));
    }
}

TEST_P(ListingFailure, fileInsteadOfFolderGivesNotAFolder)
{
    const TemporaryFolder folder;
    // The path exists, so the error has to come from the kind of entry and not from a missing
    // name.
    const auto file = folder.write("file", "x");
    try {
        GetParam().list(file.native());
        FAIL() << "no failure";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), systemCodeFor(ENOTDIR, windowsInvalidName));
    }
}

#ifndef _WIN32
// Made by a child that drops its privileges.
TEST_P(ListingFailure, unreadableFolderGivesPermissionDenied)
{
    const TemporaryFolder folder;
    // The child runs without privileges and must be able to pass through the parent folder;
    // otherwise both paths would fail and the lock would prove nothing.
    openToEveryone(folder.path());
    makeEntries(folder.path(),
                {{"readable", FolderEntry::Folder}, {"locked", FolderEntry::Folder}});
    closeToEveryone(folder.path() / "locked");
    // Success and failure both come back as text, so one comparison serves for either. The
    // explicit std::string gives both returns the same type, which the lambda's deduced return
    // type needs.
    const auto outcome = [&](const NativeString& path) {
        try {
            GetParam().list(path);
            return std::string("read");
        } catch (const std::system_error& error) {
            return error.code().message();
        }
    };
    // The readable sibling shows that the child reaches the folder and fails on the lock alone.
    EXPECT_EQ(runUnprivileged([&] { return outcome(folder.native() + "/readable"); }), "read");
    // The expected text is made from the error code too, so the test does not depend on how the
    // system words it.
    EXPECT_EQ(runUnprivileged([&] { return outcome(folder.native() + "/locked"); }),
              std::error_code(EACCES, std::system_category()).message());
}
#endif

// Lambdas are needed because the functions take different arguments, and a default argument is
// lost when a function is called through a pointer. A further listing function gets the failure
// tests by a row here.
const FailureCase failureCases[] = {
    {"candidateFiles", [](const NativeString& path) { listCandidateFiles(path, native("*.*")); }},
    {"subfolders", [](const NativeString& path) { listSubfolders(path); }},
    {"folderContents",
     [](const NativeString& path) {
         listFolderContents(path, HiddenFolders::LeftOut, native("*.mp3"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Listing, ListingFailure, testing::ValuesIn(failureCases), nameOfRow);

} // namespace
} // namespace sorvane::test
