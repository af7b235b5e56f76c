/*
 * Checks the Windows side of file handling: measuring and identifying files, replacing a playlist
 * through a temporary file, and judging and resolving names and paths as text. The measuring and
 * replacing tests work on real files in a temporary folder, and list it afterwards where leftovers
 * matter. The name and path tests are tables of cases that touch no disk. Expected failure texts
 * are built from the system's own words at run time, so they hold whichever words the system uses.
 */
#include "runtime/dir_list_box.h"
#include "system/error.h"
#include "system/file_names.h"
#include "system/file_services.h"
#include "system/replacing_file.h"
#include "system/windows_api.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <system_error>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// The system's own words for a failure, as FormatMessageW gives them, without the full stop and
// line break they end in.
std::string systemWords(DWORD code)
{
    // FormatMessageW returns the length without the terminator, or 0 when it fails; the loop is
    // then skipped and the result is empty. Inserts are ignored because no arguments are passed to
    // fill placeholders in a message.
    wchar_t text[1024];
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       text, static_cast<DWORD>(std::size(text)), nullptr);
    // For example, "Access denied.\r\n" shrinks from 16 characters to 13.
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' ||
                          text[length - 1] == L'.' || text[length - 1] == L' '))
        --length;
    return displayText(NativeString(text, length));
}

// Every entry of the folder, hidden ones included.
std::vector<NativeString> everyEntry(const TemporaryFolder& folder)
{
    // The iterator gives entries in no promised order, so a test that expects several names sorts
    // them first.
    std::vector<NativeString> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.native()))
        names.push_back(entry.path().filename().native());
    return names;
}

TEST(WindowsFileLength, measuresBeyondFourGibibytes)
{
    const TemporaryFolder folder;
    const NativeString path = folder.path() / L"long.mp3";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER length;
    // 5 GiB is 5,368,709,120 bytes. A length cut to its low 32 bits would read as 1 GiB, so the
    // comparison below would catch the loss.
    length.QuadPart = 5LL << 30;
    // Moving the pointer and then setting the end there gives the file its length without writing
    // its content.
    ASSERT_TRUE(SetFilePointerEx(file, length, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    // The file was opened with share mode 0, which keeps other handles out, so it is closed before
    // it is measured.
    CloseHandle(file);

    const MeasuredFolder measured(folder.native());
    const FileLength measuredLength = measured.lengthOf(L"long.mp3");
    EXPECT_FALSE(measuredLength.error) << measuredLength.error.message();
    EXPECT_EQ(measuredLength.bytes, 5LL << 30);
}

TEST(WindowsFileLength, tellsAMissingFileAndAFolderApart)
{
    const TemporaryFolder folder;
    folder.makeFolder(L"album");
    const MeasuredFolder measured(folder.native());
    const std::error_code gone = measured.lengthOf(L"gone.mp3").error;
    const std::error_code album = measured.lengthOf(L"album").error;
    // Compared with a portable condition, so whichever system code maps to "no such file" will do;
    // the folder's code below has to match exactly.
    EXPECT_EQ(gone, std::errc::no_such_file_or_directory);
    EXPECT_EQ(album, std::error_code(ERROR_DIRECTORY_NOT_SUPPORTED, std::system_category()));
    // Either way the run says that the name is no longer in the folder.
    EXPECT_TRUE(isNoLongerAFile(gone));
    EXPECT_TRUE(isNoLongerAFile(album));
}

TEST(WindowsFileLength, givesOneFileOneIdentityWhateverItsName)
{
    const TemporaryFolder folder;
    const NativeString path = folder.write(L"Song.mp3");
    const MeasuredFolder measured(folder.native());
    // Windows finds a file whatever the case of its name, so "SONG.MP3" is the file written as
    // "Song.mp3" and must report the same identity as its full path does.
    EXPECT_EQ(measured.lengthOf(L"SONG.MP3").identity, fileIdentity(path));
    EXPECT_NE(measured.lengthOf(L"Song.mp3").identity, fileIdentity(folder.write(L"other.mp3")));
}

TEST(WindowsReplacingFile, replacesTheOldFileWithANewPlainOne)
{
    const TemporaryFolder folder;
    const NativeString target = folder.write(L"Playme.m3u", "old lines\r\n");
    // The old file is hidden so that the test can tell whether the replacement takes over its
    // attributes; it must not.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    {
        // The block ends the object's life before the folder is listed, so a temporary file left
        // behind would show up as a second entry.
        ReplacingFile file(target);
        file.write("new\r\n", 5);
        file.commit();
    }
    EXPECT_EQ(readFile(target), "new\r\n");
    // Should the call fail, it returns a value with all bits set, and the hidden and read-only
    // check below fails too.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    EXPECT_FALSE(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_ARCHIVE) << "a new file is marked for backup";
    EXPECT_EQ(everyEntry(folder), std::vector<NativeString>{L"Playme.m3u"});
}

// A folder where the playlist should go is refused in the words Windows has for it.
TEST(WindowsReplacingFile, refusesAFolderInTheSystemsWords)
{
    const TemporaryFolder folder;
    folder.makeFolder(L"old");
    const NativeString target = folder.path() / L"old";
    try {
        ReplacingFile file(target);
        // Reached only if the constructor accepts the folder; the refusal must come there, before
        // anything is written.
        FAIL() << "a folder was taken for a file";
    } catch (const Error& error) {
        // Without this check, an empty text on both sides would let two messages match that give
        // no reason at all.
        ASSERT_FALSE(systemWords(ERROR_ACCESS_DENIED).empty());
        EXPECT_EQ(error.what(),
                  "Cannot create " + displayText(target) + ": " + systemWords(ERROR_ACCESS_DENIED));
    }
}

// A run killed while it wrote left its hidden temporary file, or one it had already shown; the
// next run into the folder removes both, and nothing that merely looks like them.
TEST(WindowsReplacingFile, removesTheTemporaryFilesAKilledRunLeft)
{
    const TemporaryFolder folder;
    // This file and the next fit the pattern of a leftover: ".sorvane-" and ten digits or
    // lower-case letters. Each of the four after them misses it in one way: capitals, too few
    // characters, eleven characters, or being a folder.
    SetFileAttributesW(folder.write(L".sorvane-0a1b2c3d4e", "half").c_str(), FILE_ATTRIBUTE_HIDDEN);
    folder.write(L".sorvane-5f6g7h8i9j", "shown");
    folder.write(L".sorvane-ABCDEFGHIJ", "other");
    folder.write(L".sorvane-abc", "short");
    folder.write(L".sorvane-0123456789x", "long");
    folder.makeFolder(L".sorvane-0123456789");
    const NativeString target = folder.path() / L"Playme.m3u";
    {
        ReplacingFile file(target);
        file.write("new\r\n", 5);
        file.commit();
    }
    auto entries = everyEntry(folder);
    // The order is by character code: digits come before capitals, capitals before small letters,
    // and the dot before "P". A name also comes before a longer one that starts with it.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<NativeString>{L".sorvane-0123456789", L".sorvane-0123456789x",
                                         L".sorvane-ABCDEFGHIJ", L".sorvane-abc", L"Playme.m3u"}));
}

// A temporary file that a handle still holds is being written, by a run at work or by whoever
// holds it: it stays, and the run writing it still puts it in place.
TEST(WindowsReplacingFile, leavesATemporaryFileThatIsHeld)
{
    const TemporaryFolder folder;
    const NativeString held = folder.write(L".sorvane-0a1b2c3d4e", "held");
    // Share mode 0 stands in for a program at work: while this handle is open, nobody else can
    // open the file, not even to delete it.
    const HANDLE holder =
        CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const NativeString first = folder.path() / L"First.m3u";
    const NativeString second = folder.path() / L"Second.m3u";
    {
        // Both objects are alive at once, and the second starts while the first still has its
        // temporary file open. If the second cleared that file away, the first could not commit at
        // the end.
        ReplacingFile writing(first);
        writing.write("one\r\n", 5);
        ReplacingFile next(second);
        next.write("two\r\n", 5);
        next.commit();
        writing.commit();
    }
    // The handle has to go before the file is read back, since it would refuse the reader as well.
    CloseHandle(holder);
    EXPECT_EQ(readFile(first), "one\r\n");
    EXPECT_EQ(readFile(second), "two\r\n");
    EXPECT_EQ(readFile(held), "held");
}

TEST(WindowsReplacingFile, keepsTheOldFileWhenNotCommitted)
{
    const TemporaryFolder folder;
    const NativeString target = folder.write(L"Playme.m3u", "old\r\n");
    {
        ReplacingFile file(target);
        // The object is destroyed without a commit, so its half-written text must vanish and the
        // target stay untouched.
        file.write("half", 4);
    }
    EXPECT_EQ(readFile(target), "old\r\n");
    EXPECT_EQ(everyEntry(folder), std::vector<NativeString>{L"Playme.m3u"});
}

TEST(WindowsReplacingFile, refusesAReadOnlyPlaylistAndLeavesItWhole)
{
    const TemporaryFolder folder;
    const NativeString target = folder.write(L"Playme.m3u", "old\r\n");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        ReplacingFile file(target);
        FAIL() << "a read-only playlist was opened for replacing";
    } catch (const Error& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot create " + displayText(target) + ": " +
                      systemReason({ERROR_ACCESS_DENIED, std::system_category()}));
    }
    // The temporary folder's destructor makes only folders writable, and a read-only file can stop
    // its removal, so the attribute is cleared here.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readFile(target), "old\r\n");
    EXPECT_EQ(everyEntry(folder), std::vector<NativeString>{L"Playme.m3u"});
}

TEST(WindowsReplacingFile, failsInAMissingFolderNamingIt)
{
    const TemporaryFolder folder;
    const NativeString target = folder.path() / L"gone\\Playme.m3u";
    try {
        ReplacingFile file(target);
        FAIL() << "a file was created in a missing folder";
    } catch (const Error& failure) {
        // Only the path is checked, not the reason that goes with it.
        EXPECT_NE(std::string(failure.what()).find(displayText(target)), std::string::npos);
    }
}

struct TypedNameCase
{
    const char* name;
    const wchar_t* typedName;
    bool refused;
};

class WindowsTypedNames : public testing::TestWithParam<TypedNameCase>
{};

TEST_P(WindowsTypedNames, refuseWhatWindowsCannotNameAFile)
{
    // An empty refusal means that the name is accepted. When a case fails, the refusal itself is
    // printed to show which rule took hold.
    EXPECT_EQ(!typedNameRefusal(GetParam().typedName).empty(), GetParam().refused)
        << typedNameRefusal(GetParam().typedName);
}

// Windows would quietly write another file than the one named: the refusal says why.
TEST(WindowsTypedNameRefusal, saysWhichEndWindowsWouldDrop)
{
    // The whole wording is compared, since it is what tells the file's own name from a folder in
    // front of it.
    EXPECT_EQ(typedNameRefusal(L"Playme.m3u."),
              "ends in a dot, which Windows would drop from the file's name");
    EXPECT_EQ(
        typedNameRefusal(L"lists \\Playme.m3u"),
        "names a folder that ends in a space, which Windows would drop from the folder's name");
}

// Device names count in either case, in every part of the path, and with an extension or spaces
// before the dot: "nul.m3u" and "aux .m3u" are refused. The whole stem has to match, so
// "CONSOLE.m3u" passes. The parts "." and ".." end in dots too but are accepted as folder steps.
const TypedNameCase typedNameCases[] = {
    {"plainName", L"Playme.m3u", false},
    {"folderPart", L"lists\\a.m3u", false},
    {"forwardSlashFolderPart", L"lists/a.m3u", false},
    {"deviceLikeButLonger", L"CONSOLE.m3u", false},
    {"lessThan", L"a<b.m3u", true},
    {"greaterThan", L"a>b.m3u", true},
    {"colon", L"c:list.m3u", true},
    {"quote", L"\"a\".m3u", true},
    {"bar", L"a|b.m3u", true},
    {"question", L"a?.m3u", true},
    {"star", L"*.m3u", true},
    {"device", L"CON", true},
    {"deviceWithExtension", L"nul.m3u", true},
    {"deviceInFolderPart", L"lpt1\\a.m3u", true},
    {"deviceAsLastPart", L"lists\\com9.m3u", true},
    {"deviceWithSpacesBeforeDot", L"aux .m3u", true},
    {"trailingDot", L"Playme.m3u.", true},
    {"trailingSpace", L"Playme.m3u ", true},
    {"trailingDotInFolderPart", L"lists.\\a.m3u", true},
    {"dotFolderParts", L"..\\lists\\.\\a.m3u", false},
    {"innerDotsAndSpaces", L"My list. 2.m3u", false},
};

// GoogleTest builds the test names from the rows' names, so these must be unique within a table
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, WindowsTypedNames, testing::ValuesIn(typedNameCases), nameOfRow);

struct NormalCase
{
    const char* name;
    const wchar_t* written;
    const wchar_t* normal;
};

class WindowsNormalFolderPath : public testing::TestWithParam<NormalCase>
{};

TEST_P(WindowsNormalFolderPath, givesTheOneFormTheChoosersReport)
{
    EXPECT_EQ(normalFolderPath(GetParam().written), GetParam().normal);
}

// In "dotParts" the "." is dropped and ".." takes "Rock" away, which leaves C:\Music\Jazz. A ".."
// at the root has nothing to take and is dropped. A closing separator goes as well, except in
// "C:\", where it belongs to the root.
const NormalCase normalCases[] = {
    {"root", L"C:\\", L"C:\\"},
    {"forwardSlashes", L"C:/Music/Rock/", L"C:\\Music\\Rock"},
    {"doubledSeparators", L"C:\\Music\\\\Rock", L"C:\\Music\\Rock"},
    {"dotParts", L"C:\\Music\\.\\Rock\\..\\Jazz", L"C:\\Music\\Jazz"},
    {"aboveTheRoot", L"C:\\..\\Music", L"C:\\Music"},
    {"share", L"\\\\server\\music\\Rock\\", L"\\\\server\\music\\Rock"},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowsNormalFolderPath, testing::ValuesIn(normalCases),
                         nameOfRow);

struct LandingCase
{
    const char* name;
    const wchar_t* folder;
    const wchar_t* typedName;
    const wchar_t* landing;
};

class WindowsLandingFolder : public testing::TestWithParam<LandingCase>
{};

// The folders in the table are never created: the result must follow from the two texts alone.
TEST_P(WindowsLandingFolder, followsTheFolderPartOfTheNameAsText)
{
    EXPECT_EQ(landingFolder(GetParam().folder, GetParam().typedName), GetParam().landing);
}

// In "neverAboveTheRoot" the first ".." removes "Music" and the second finds only the root, so the
// answer is C:\. For a share, \\server\music is itself the root: ".." stays there, and the result
// is written with a closing separator.
const LandingCase landingCases[] = {
    {"nameAlone", L"C:\\Music", L"a.m3u", L"C:\\Music"},
    {"driveRootAlone", L"C:\\", L"a.m3u", L"C:\\"},
    {"subfolder", L"C:\\Music", L"lists\\a.m3u", L"C:\\Music\\lists"},
    {"forwardSlash", L"C:\\Music", L"lists/a.m3u", L"C:\\Music\\lists"},
    {"currentFolderOfTheRoot", L"C:\\", L".\\a.m3u", L"C:\\"},
    {"parentFolder", L"C:\\Music\\Rock", L"..\\up.m3u", L"C:\\Music"},
    {"backIntoTheFolder", L"C:\\Music", L"../Music/a.m3u", L"C:\\Music"},
    {"emptyPartsDropped", L"C:\\Music", L"lists\\/inner\\a.m3u", L"C:\\Music\\lists\\inner"},
    {"neverAboveTheRoot", L"C:\\Music", L"..\\..\\a.m3u", L"C:\\"},
    {"neverAboveTheShare", L"\\\\server\\music", L"..\\a.m3u", L"\\\\server\\music\\"},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowsLandingFolder, testing::ValuesIn(landingCases), nameOfRow);

} // namespace
} // namespace sorvane::test
