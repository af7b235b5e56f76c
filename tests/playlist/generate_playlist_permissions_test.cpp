/*
 * Runs the generator in a private folder under a chosen umask and checks the mode bits of the
 * playlist it leaves. Each table row may first put down an earlier playlist with a mode of its
 * own, so the rows show that only the umask decides the result.
 */
#include "playlist/generate_playlist.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

namespace fs = std::filesystem;

struct PermissionCase
{
    const char* name;
    mode_t umask;
    // Empty means the folder holds no playlist before the run.
    std::optional<fs::perms> existing; // mode of an earlier playlist, if there is one
    // 0666 with the umask's bits cleared: 0666 under 022 gives 0644, under 077 gives 0600.
    fs::perms expected;
};

const PermissionCase permissionCases[] = {
    {"NewFileUnderUmask022", 022, std::nullopt, fs::perms(0644)},
    {"NewFileUnderUmask077", 077, std::nullopt, fs::perms(0600)},
    {"NewFileUnderUmask002", 002, std::nullopt, fs::perms(0664)},
    // As deleting and creating would give: the earlier file's mode does not carry over.
    {"ReplacedPrivateFile", 022, fs::perms(0600), fs::perms(0644)},
    {"ReplacedReadOnlyFile", 022, fs::perms(0444), fs::perms(0644)},
    {"ReplacedOpenFile", 077, fs::perms(0666), fs::perms(0600)},
};

// The umask belongs to the whole process, so it is put back on scope exit, also when the generator
// throws; otherwise later tests would create their files under it.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask) : m_previous(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_previous); }
    // A copy would restore the mask a second time.
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t m_previous;
};

class GeneratePlaylistPermissions : public testing::TestWithParam<PermissionCase>
{};

TEST_P(GeneratePlaylistPermissions, GivesThePermissionsOfANewFile)
{
    const PermissionCase& row = GetParam();
    const TemporaryFolder root;
    root.write("a.mp3", "aaa");
    const fs::path playlist = root.path() / "Playme.m3u";
    if (row.existing) {
        root.write("Playme.m3u", "old.mp3\r\n");
        // Set explicitly, since the mode given at creation depends on the umask then in force.
        fs::permissions(playlist, *row.existing);
    }
    // Set only after the fixture files exist, so it bears on the generator's files and not on
    // theirs.
    const UmaskScope umask(row.umask);
    RecordingMessageBox messageBox;

    GeneratePlaylist({.SourceDrive = "/",
                      .SourceFolder = root.native(),
                      .FileNames = {"a.mp3"},
                      .TargetDrive = "/",
                      .TargetFolder = root.native(),
                      .PlaylistName = "Playme.m3u"},
                     messageBox);

    EXPECT_EQ(readFile(playlist), "a.mp3\r\n");
    EXPECT_EQ(fs::status(playlist).permissions(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistPermissions, testing::ValuesIn(permissionCases),
                         nameOfRow);

} // namespace
} // namespace sorvane::test
