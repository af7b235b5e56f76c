#include "playlist/playlist_run.h"
#include "system/error.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// Enough names for every thread to claim several shares.
constexpr int nameCount = 600;

struct StopCase
{
    const char* name;
    std::vector<int> missing; // indexes of listed names that have no file
    int playlistAt = -1;      // the index of the name that is the playlist itself, if any
    std::string expected;     // "{root}" stands for the folder
};

const StopCase stopCases[] = {
    {.name = "MissingLast",
     .missing = {nameCount - 1},
     .expected = "00599.mp3 is no longer in {root}. Press F5 to read the folder afresh."},
    {.name = "TwoMissingFarApart",
     .missing = {500, 100},
     .expected = "00100.mp3 is no longer in {root}. Press F5 to read the folder afresh."},
    {.name = "MissingFirst",
     .missing = {590, 0},
     .expected = "00000.mp3 is no longer in {root}. Press F5 to read the folder afresh."},
    {.name = "PlaylistBeforeAMissingName",
     .missing = {450},
     .playlistAt = 300,
     .expected = "Cannot write the playlist over {root}/00300.mp3: it is one of the files it "
                 "lists. Type another name for the playlist."},
    {.name = "MissingBeforeThePlaylist",
     .missing = {299},
     .playlistAt = 300,
     .expected = "00299.mp3 is no longer in {root}. Press F5 to read the folder afresh."},
};

class PlaylistRunThreads : public testing::TestWithParam<std::tuple<StopCase, unsigned>>
{};

// However many threads share the measuring, the run stops at the first name in list order that
// stops it, and nothing is written.
TEST_P(PlaylistRunThreads, StopsAtTheFirstStoppingNameInListOrder)
{
    const auto& [row, threads] = GetParam();
    const TemporaryFolder root;
    const auto original = root.write("original", "ID3");
    PlaylistRequest request{.SourceDrive = "/",
                            .SourceFolder = root.native(),
                            .FileNames = {},
                            .TargetDrive = "/",
                            .TargetFolder = root.native(),
                            .PlaylistName = "Playme.m3u"};
    std::vector<NativeString> names;
    char name[16];
    for (int i = 0; i < nameCount; ++i) {
        std::snprintf(name, sizeof name, "%05d.mp3", i);
        names.emplace_back(name);
        // Links to one file give many names cheaply; the playlist's own name needs a file of
        // its own, since every link is that same file.
        if (i == row.playlistAt)
            root.write(name, "ID3");
        else if (std::find(row.missing.begin(), row.missing.end(), i) == row.missing.end())
            std::filesystem::create_hard_link(original, root.path() / name);
    }
    if (row.playlistAt >= 0)
        request.PlaylistName = names[static_cast<std::size_t>(row.playlistAt)];
    request.FileNames = std::move(names);
    const FolderSnapshot before = snapshotFolder(root.path());

    std::string failure = "(no failure)";
    try {
        PlaylistRun run(request);
        run.readLengths(threads);
    } catch (const Error& error) {
        failure = error.what();
    }

    std::string expected = row.expected;
    expected.replace(expected.find("{root}"), 6, root.native());
    EXPECT_EQ(failure, expected);
    EXPECT_TRUE(snapshotFolder(root.path()) == before) << "the folder was changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaylistRunThreads,
                         testing::Combine(testing::ValuesIn(stopCases),
                                          testing::Values(1u, 2u, 8u)),
                         [](const testing::TestParamInfo<std::tuple<StopCase, unsigned>>& info) {
                             return std::string(std::get<0>(info.param).name) + "On" +
                                    std::to_string(std::get<1>(info.param)) + "Threads";
                         });

} // namespace
} // namespace sorvane::test
