#include "playlist/generate_playlist.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace sorvane::test {
namespace {

// The platform's list held at most 32,767 names; ours has no such cap, so every name past that
// count is written too, in order.
TEST(GeneratePlaylist, ListsMoreThan32767Names)
{
    constexpr int nameCount = 40'000;
    const TemporaryFolder root;
    // Links to one small file: as many names as needed without writing as many files.
    const auto original = root.write("original.mp3", "ID3");
    PlaylistRequest request{.SourceDrive = "/",
                            .SourceFolder = root.native(),
                            .FileNames = {},
                            .TargetDrive = "/",
                            .TargetFolder = root.native(),
                            .PlaylistName = "Playme.m3u"};
    std::string expected;
    std::vector<NativeString> names;
    char name[32];
    for (int i = 0; i < nameCount; ++i) {
        std::snprintf(name, sizeof name, "%05d.mp3", i);
        std::filesystem::create_hard_link(original, root.path() / name);
        names.emplace_back(name);
        expected.append(name).append("\r\n");
    }
    request.FileNames = std::move(names);
    RecordingMessageBox messageBox;

    GeneratePlaylist(request, messageBox);

    const std::string written = readFile(root.path() / "Playme.m3u");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), nameCount);
    // Compared as a whole without printing both texts of 400 KB when they differ.
    EXPECT_TRUE(written == expected) << "the lines differ from the names in list order";
    EXPECT_EQ(messageBox.shown().size(), 1u);
}

} // namespace
} // namespace sorvane::test
