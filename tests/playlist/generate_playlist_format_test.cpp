#include "playlist/generate_playlist.h"
#include "tests/playlist/replace_all.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/native.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct SourceFile
{
    std::string name;
    std::uintmax_t size = 0;
};

// OtherCase: "Music" beside the source folder "music", a folder of its own; on Windows the
// source folder itself, named in another case.
enum class Target { SourceFolder, OtherFolder, OtherCase };

// A link to a folder, both relative to the test's folder; the folder it leads to is made too.
struct FolderLink
{
    std::string at;
    std::string leadsTo;
};

struct FormatCase
{
    const char* name;
    std::vector<SourceFile> files; // listed in this order
    std::string expected;          // "{music}" stands for the source folder's path
    Target target = Target::OtherFolder;
    std::string sourceDrive = "/";
    std::string targetDrive = "/";
    std::string playlistName = "Playme.m3u";
    // Where it lands, relative to the target folder; one that starts with ".." lies outside it.
    std::string playlistFile = "Playme.m3u";
    std::vector<std::string> targetFolders = {};
    std::vector<FolderLink> links = {};
    std::vector<std::string> targetFiles = {}; // present beforehand, must stay as they are
};

constexpr std::uintmax_t gibibyte = std::uintmax_t(1) << 30;

const FormatCase formatCases[] = {
    {.name = "BareNamesInTheSourceFolder",
     .files = {{"a.mp3", 3}, {"b.mp3", 5}},
     .expected = "a.mp3\r\nb.mp3\r\n",
     .target = Target::SourceFolder},
    {.name = "FullPathsInAnotherFolderOfTheSameDrive",
     .files = {{"a.mp3", 3}, {"b.mp3", 5}},
     .expected = "{music}/a.mp3\r\n{music}/b.mp3\r\n"},
    {.name = "FullPathsOnAnotherDrive",
     .files = {{"a.mp3", 3}},
     .expected = "{music}/a.mp3\r\n",
     .targetDrive = "/media/anna/STICK [STICK]"},
    {.name = "FullPathsInTheSameFolderUnderAnotherDriveText",
     .files = {{"a.mp3", 3}},
     .expected = "{music}/a.mp3\r\n",
     .target = Target::SourceFolder,
     .targetDrive = "/ [root]"},
    {.name = "FullPathsInTheSameFolderUnderADriveTextDifferingOnlyByCase",
     .files = {{"a.mp3", 3}},
     .expected = "{music}/a.mp3\r\n",
     .target = Target::SourceFolder,
     .sourceDrive = "/media/anna/STICK [STICK]",
     .targetDrive = "/media/anna/stick [stick]"},
    // On Windows the very same folder, under a text that differs.
    {.name = "FullPathsInAFolderDifferingOnlyByCase",
     .files = {{"a.mp3", 3}},
     .expected = "{music}/a.mp3\r\n",
     .target = Target::OtherCase},
    {.name = "ZeroByteFileLeftOutInOrder",
     .files = {{"c.mp3", 1}, {"empty.mp3", 0}, {"a.mp3", 2}},
     .expected = "c.mp3\r\na.mp3\r\n",
     .target = Target::SourceFolder},
    {.name = "OnlyEmptyFilesGiveAnEmptyPlaylist",
     .files = {{"a.mp3", 0}, {"b.mp3", 0}},
     .expected = "",
     .target = Target::SourceFolder},
    {.name = "EmptyListGivesAnEmptyPlaylist", .files = {}, .expected = ""},
    {.name = "SpacesInsideAndAroundEntriesKept",
     .files = {{"My  Song .mp3", 4}, {" Intro.mp3", 4}},
     .expected = "My  Song .mp3\r\n Intro.mp3\r\n",
     .target = Target::SourceFolder},
#ifdef _WIN32
    // Wine's ANSI code page here is Windows-1252.
    {.name = "NonAsciiNamesInTheAnsiCodePage",
     .files = {{"Caf\xc3\xa9 M\xc3\xbcller.mp3", 4}},
     .expected = "{music}/Caf\xe9 M\xfcller.mp3\r\n"},
#else
    {.name = "NonAsciiAndInvalidUtf8BytesUnchanged",
     .files = {{"Caf\xc3\xa9 M\xc3\xbcller.mp3", 4}, {"bad\xff\xfe.mp3", 4}},
     .expected = "{music}/Caf\xc3\xa9 M\xc3\xbcller.mp3\r\n{music}/bad\xff\xfe.mp3\r\n"},
#endif
    {.name = "PlaylistNameTrimmedOfSpaces",
     .files = {{"a.mp3", 1}},
     .expected = "{music}/a.mp3\r\n",
     .playlistName = "   Play me.m3u  ",
     .playlistFile = "Play me.m3u"},
    {.name = "FolderPartOfTheNameFollowed",
     .files = {{"a.mp3", 1}},
     .expected = "{music}/a.mp3\r\n",
     .playlistName = "sub/inner.m3u",
     .playlistFile = "sub/inner.m3u",
     .targetFolders = {"sub"}},
    // Players find a bare name in the playlist's own folder, so only a playlist that lands in the
    // source folder itself gets bare names.
    {.name = "FullPathsInASubfolderOfTheSourceFolder",
     .files = {{"a.mp3", 1}},
     .expected = "{music}/a.mp3\r\n",
     .target = Target::SourceFolder,
     .playlistName = "lists/a.m3u",
     .playlistFile = "lists/a.m3u",
     .targetFolders = {"lists"}},
#ifdef _WIN32
    {.name = "FullPathsInASubfolderTypedWithBackslash",
     .files = {{"a.mp3", 1}},
     .expected = "{music}/a.mp3\r\n",
     .target = Target::SourceFolder,
     .playlistName = "lists\\a.m3u",
     .playlistFile = "lists/a.m3u",
     .targetFolders = {"lists"}},
#endif
    {.name = "BareNamesInTheSourceFolderTypedAsCurrentFolder",
     .files = {{"a.mp3", 1}},
     .expected = "a.mp3\r\n",
     .target = Target::SourceFolder,
     .playlistName = "./a.m3u",
     .playlistFile = "a.m3u"},
    {.name = "FullPathsInTheFolderAboveTheSourceFolder",
     .files = {{"a.mp3", 1}},
     .expected = "{music}/a.mp3\r\n",
     .target = Target::SourceFolder,
     .playlistName = "../up.m3u",
     .playlistFile = "../up.m3u"},
    {.name = "BareNamesWhereTheFolderPartLeadsBackIntoTheSourceFolder",
     .files = {{"a.mp3", 1}},
     .expected = "a.mp3\r\n",
     .target = Target::SourceFolder,
     .playlistName = "../music/a.m3u",
     .playlistFile = "a.m3u"},
    {.name = "BareNamesWhereTheFolderPartLeadsFromAnotherFolderIntoTheSourceFolder",
     .files = {{"a.mp3", 1}},
     .expected = "a.mp3\r\n",
     .playlistName = "../music/a.m3u",
     .playlistFile = "../music/a.m3u"},
#ifndef _WIN32
    // The text says the source folder, but the kernel takes ".." from where the link leads: the
    // playlist lands beside "lists".
    {.name = "FullPathsWhereALinkInTheFolderPartLeadsElsewhere",
     .files = {{"a.mp3", 1}},
     .expected = "{music}/a.mp3\r\n",
     .target = Target::SourceFolder,
     .playlistName = "away/../a.m3u",
     .playlistFile = "../a.m3u",
     .links = {{"music/away", "lists"}}},
    // The other way round the texts still decide: another folder's text means full paths.
    {.name = "FullPathsWhereALinkInTheFolderPartLeadsIntoTheSourceFolder",
     .files = {{"a.mp3", 1}},
     .expected = "{music}/a.mp3\r\n",
     .playlistName = "alias/a.m3u",
     .playlistFile = "../music/a.m3u",
     .links = {{"lists/alias", "music"}}},
#endif
#ifndef _WIN32
    // No Windows file name holds a wildcard.
    {.name = "WildcardsInTheNameTakenLiterally",
     .files = {{"a.mp3", 1}},
     .expected = "{music}/a.mp3\r\n",
     .playlistName = "Play*?.m3u",
     .playlistFile = "Play*?.m3u",
     .targetFiles = {"Playme.m3u", "Play1x.m3u"}},
#endif
    {.name = "BareEntryStartingWithHashMarkedAsPath",
     .files = {{"#1 Hit.mp3", 1}, {"a#.mp3", 1}},
     .expected = "./#1 Hit.mp3\r\na#.mp3\r\n",
     .target = Target::SourceFolder},
    {.name = "FullEntryStartingWithHashUnchanged",
     .files = {{"#1 Hit.mp3", 1}},
     .expected = "{music}/#1 Hit.mp3\r\n"},
#ifndef _WIN32
    // VLC takes a colon before the first separator for an address's scheme; no Windows name
    // holds one.
    {.name = "BareEntryWithAColonFirstMarkedAsPath",
     .files = {{"a:b.mp3", 1}},
     .expected = "./a:b.mp3\r\n",
     .target = Target::SourceFolder},
    {.name = "BareEntryWithAColonAfterASpaceMarkedAsPath",
     .files = {{"Act 1: Overture.mp3", 1}},
     .expected = "./Act 1: Overture.mp3\r\n",
     .target = Target::SourceFolder},
    {.name = "FullEntryWithAColonUnchanged",
     .files = {{"a:b.mp3", 1}},
     .expected = "{music}/a:b.mp3\r\n"},
#endif
    // Both players read these as files.
    {.name = "BareEntryStartingWithDashOrTildeUnchanged",
     .files = {{"-x.mp3", 1}, {"~y.mp3", 1}},
     .expected = "-x.mp3\r\n~y.mp3\r\n",
     .target = Target::SourceFolder},
    // Sparse files; a 32-bit length reads 0 for exactly 4 GiB.
    {.name = "FilesOf4GiBAndMoreListed",
     .files = {{"four.mp3", 4 * gibibyte}, {"six.mp3", 6 * gibibyte}},
     .expected = "{music}/four.mp3\r\n{music}/six.mp3\r\n"},
};

class GeneratePlaylistFormat : public testing::TestWithParam<FormatCase>
{};

TEST_P(GeneratePlaylistFormat, WritesTheExpectedBytes)
{
    const FormatCase& row = GetParam();
    const TemporaryFolder root;
    const auto music = root.makeFolder("music");
    const std::string targetName = row.target == Target::SourceFolder ? "music"
                                   : row.target == Target::OtherCase  ? "Music"
                                                                      : "lists";
    const auto target = root.makeFolder(targetName);

    PlaylistRequest request{.SourceDrive = native(row.sourceDrive),
                            .SourceFolder = music.native(),
                            .FileNames = {},
                            .TargetDrive = native(row.targetDrive),
                            .TargetFolder = target.native(),
                            .PlaylistName = native(row.playlistName)};
    std::vector<NativeString> names;
    for (const SourceFile& file : row.files) {
        std::filesystem::resize_file(root.write("music/" + file.name, ""), file.size);
        names.push_back(native(file.name));
    }
    request.FileNames = std::move(names);
    for (const std::string& folder : row.targetFolders)
        root.makeFolder(targetName + "/" + folder);
    for (const std::string& file : row.targetFiles)
        root.write(targetName + "/" + file, "keep " + file);
    for (const FolderLink& link : row.links)
        std::filesystem::create_directory_symlink(root.makeFolder(link.leadsTo),
                                                  root.path() / native(link.at));
    // A playlist outside the target folder is looked for in the whole test's folder.
    const bool outsideTarget = row.playlistFile.starts_with("..");
    const std::filesystem::path watched = outsideTarget ? root.path() : target;
    const std::string playlistKey =
        outsideTarget ? (std::filesystem::path(targetName) / native(row.playlistFile))
                            .lexically_normal()
                            .generic_string()
                      : row.playlistFile;
    const FolderSnapshot before = snapshotFolder(watched);

    const auto playlist = root.path() / native(targetName + "/" + row.playlistFile);
    RecordingMessageBox messageBox(playlist);
    GeneratePlaylist(request, messageBox);

    const std::string expected =
        replaceAll(nativeSeparators(row.expected), "{music}", displayText(music.native()));
    EXPECT_EQ(readFile(playlist), expected);
    ASSERT_EQ(messageBox.shown().size(), 1u);
    EXPECT_EQ(messageBox.shown()[0].text, "Playlist generated.");
    EXPECT_EQ(messageBox.shown()[0].buttons, MessageBox::OkOnly);
    EXPECT_EQ(messageBox.shown()[0].title, "Completed");
    EXPECT_EQ(messageBox.shown()[0].watchedContent, expected) << "shown before it was in place";

    // Nothing but the playlist was created or changed.
    FolderSnapshot expectedAfter = before;
    expectedAfter[playlistKey] = expected;
    EXPECT_EQ(snapshotFolder(watched), expectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistFormat, testing::ValuesIn(formatCases), nameOfRow);

// Each run rebuilds the whole file: nothing of the earlier playlist survives.
TEST(GeneratePlaylist, ReplacesTheEarlierPlaylistOnEachRun)
{
    const TemporaryFolder root;
    root.write("Playme.m3u", "an old and much longer playlist\r\nwith two lines\r\n");
    root.write("a.mp3", "aa");
    root.write("b.mp3", "bb");
    PlaylistRequest request{.SourceDrive = native("/"),
                            .SourceFolder = root.native(),
                            .FileNames = {native("a.mp3"), native("b.mp3")},
                            .TargetDrive = native("/"),
                            .TargetFolder = root.native(),
                            .PlaylistName = native("Playme.m3u")};
    RecordingMessageBox messageBox;

    GeneratePlaylist(request, messageBox);
    EXPECT_EQ(readFile(root.path() / "Playme.m3u"), "a.mp3\r\nb.mp3\r\n");

    request.FileNames = {native("b.mp3")};
    GeneratePlaylist(request, messageBox);
    EXPECT_EQ(readFile(root.path() / "Playme.m3u"), "b.mp3\r\n");
    EXPECT_EQ(messageBox.shown().size(), 2u);
}

} // namespace
} // namespace sorvane::test
