/*
 * Drives playlist generation into one failure per table row and checks that it reports exactly the
 * expected message, shows no message box and leaves every file as it was. Each row builds a fresh
 * scene of music and an old playlist, adjusts it, and may add a condition such as a full disk or a
 * lost privilege. Snapshots of the whole scene are taken on both sides of the run. Outside Windows
 * all of this happens in a forked child, whose result returns as one string, and the parent alone
 * does the comparing.
 */
#include "playlist/generate_playlist.h"
#include "system/error.h"
#include "tests/playlist/replace_all.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/native.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/system_reason.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include "tests/support/child_process.h"

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#endif

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// What makes the run fail beyond the request itself.
enum class Condition { None, TargetNotWritable, SmallDisk, FileSizeLimit, TargetBusy };

// What a row's prepare step may change: the files on disk through the three paths, and the request
// itself. Both are complete before prepare runs, so a row touches only what its failure is about.
struct Scene
{
    std::filesystem::path root;
    std::filesystem::path music;
    std::filesystem::path lists;
    PlaylistRequest request;
};

// One way to fail. A row needs a prepare step, a condition or both; whatever it leaves out keeps
// the default, so TargetBusy has no prepare and most rows have no condition.
struct FailureCase
{
    const char* name;
    // Written with "/" on every system; the test turns the separators into native ones before it
    // compares.
    std::string expectedMessage; // "{root}" stands for the scene's folder
    // A plain function pointer, so the lambdas in the table cannot capture anything: all they need
    // must come through the scene.
    void (*prepare)(Scene&) = nullptr;
    Condition condition = Condition::None;
};

// A name typed with folder parts, each separator as the user of this system types it.
NativeString typed(const std::string& name)
{
    return native(nativeSeparators(name));
}

#ifndef _WIN32
// Many entries: far more bytes than the small disk or the file size limit allow.
void listManyTimes(Scene& scene)
{
    // Even the five letters of the bare name, 20,000 times over, make 100,000 bytes, against
    // 65,536 for the small disk and 16,384 for the file size limit. Lower the count with both
    // limits in mind, or the run succeeds and the rows fail.
    scene.request.FileNames = std::vector<NativeString>(20'000, native("a.mp3"));
}
#endif

const FailureCase failureCases[] = {
    {.name = "TargetFolderMissing",
     .expectedMessage = "Cannot create {root}/gone/Playme.m3u: " +
                        systemReasonFor("No such file or directory", windowsPathNotFound),
     .prepare = [](Scene& scene) { scene.request.TargetFolder = (scene.root / "gone").native(); }},
#ifndef _WIN32
    // Made by a child that drops its privileges.
    {.name = "TargetFolderNotWritable",
     .expectedMessage = "Cannot create {root}/lists/Playme.m3u: Permission denied",
     .prepare =
         [](Scene& scene) {
             // Only the write bits go. The folder can still be listed and entered, so the failure
             // comes from creating the file and the later snapshot can still read the folder.
             std::filesystem::permissions(scene.lists,
                                          std::filesystem::perms::owner_write |
                                              std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                                          std::filesystem::perm_options::remove);
         },
     .condition = Condition::TargetNotWritable},
#endif
    {.name = "ListedFileVanished",
     .expectedMessage =
         "gone.mp3 is no longer in {root}/music. Press F5 to read the folder afresh.",
     .prepare =
         [](Scene& scene) {
             // The missing name stands between two that exist, so neither a check of the first
             // entry alone nor one of the last alone would find it.
             scene.request.FileNames = {native("a.mp3"), native("gone.mp3"), native("b.mp3")};
         }},
    {.name = "ListedFileBecameAFolder",
     .expectedMessage = "b.mp3 is no longer in {root}/music. Press F5 to read the folder afresh.",
     .prepare =
         [](Scene& scene) {
             // The file has to go first, since a folder cannot be created under a name that is
             // taken. Afterwards the name still exists, so a mere test for existence would let it
             // pass.
             std::filesystem::remove(scene.music / "b.mp3");
             std::filesystem::create_directory(scene.music / "b.mp3");
         }},
    {.name = "SourceFolderVanished",
     .expectedMessage = "a.mp3 is no longer in {root}/away. Press F5 to read the folder afresh.",
     .prepare = [](Scene& scene) { scene.request.SourceFolder = (scene.root / "away").native(); }},
#ifndef _WIN32
    // No Windows file name holds a line break.
    {.name = "SourceFolderHoldsALineBreak",
     .expectedMessage = "Cannot list {root}/new\nmusic in a playlist: its name holds a line break.",
     .prepare =
         [](Scene& scene) {
             scene.request.SourceFolder = (scene.root / "new\nmusic").native();
             std::filesystem::create_directory(scene.request.SourceFolder);
             // Only a.mp3 is copied although the request still lists b.mp3 too. The expected
             // message names the line break, so that complaint has to win over the one about a
             // file no longer there.
             std::filesystem::copy(scene.music / "a.mp3", scene.request.SourceFolder);
         }},
    {.name = "ListedNameHoldsALineBreak",
     .expectedMessage =
         "Cannot list {root}/music/b\r.mp3 in a playlist: its name holds a line break.",
     .prepare =
         [](Scene& scene) {
             std::filesystem::copy(scene.music / "b.mp3", scene.music / "b\r.mp3");
             scene.request.FileNames = {native("a.mp3"), native("b\r.mp3")};
         }},
#endif
    {.name = "EmptyName",
     .expectedMessage = "Type a file name for the playlist.",
     .prepare = [](Scene& scene) { scene.request.PlaylistName = native(""); }},
    {.name = "BlankName",
     .expectedMessage = "Type a file name for the playlist.",
     .prepare = [](Scene& scene) { scene.request.PlaylistName = native("    "); }},
    // The system would cut the name at the NUL and replace the music file a.mp3.
    {.name = "NameHoldsANul",
     .expectedMessage =
         "The playlist name holds the control character U+0000, which no file name may hold.",
     .prepare =
         [](Scene& scene) {
             scene.request.TargetFolder = scene.request.SourceFolder;
             // The explicit length of 10 counts five characters of "a.mp3", the NUL and four of
             // ".m3u". Without it the text would end at the NUL and the row would test the plain
             // name "a.mp3".
             scene.request.PlaylistName = native(std::string_view("a.mp3\0.m3u", 10));
         }},
    // Tabs are not trimmed, so the name keeps them and is refused.
    {.name = "NameHoldsTabs",
     .expectedMessage =
         "The playlist name holds the control character U+0009, which no file name may hold.",
     .prepare = [](Scene& scene) { scene.request.PlaylistName = native(" \tPlay.m3u\t "); }},
    {.name = "FolderPartOfTheNameHoldsDel",
     .expectedMessage =
         "The playlist name holds the control character U+007F, which no file name may hold.",
     .prepare = [](Scene& scene) { scene.request.PlaylistName = native("old\x7f/Playme.m3u"); }},
    // Replacing it would lose the music and give a playlist that lists itself.
    {.name = "NameIsAListedFile",
     .expectedMessage = "Cannot write the playlist over {root}/music/b.mp3: it is one of the "
                        "files it lists. Type another name for the playlist.",
     .prepare =
         [](Scene& scene) {
             scene.request.TargetFolder = scene.request.SourceFolder;
             scene.request.PlaylistName = native("b.mp3");
         }},
    {.name = "NameIsAnEmptyListedFile",
     .expectedMessage = "Cannot write the playlist over {root}/music/empty.mp3: it is one of the "
                        "files it lists. Type another name for the playlist.",
     .prepare =
         [](Scene& scene) {
             // Any existing file would do as the source of the copy, since the next line cuts it
             // to zero bytes. An empty file has no content to tell it by, yet it must be
             // recognised as a listed one.
             std::filesystem::copy_file(scene.lists / "Playme.m3u", scene.music / "empty.mp3");
             std::filesystem::resize_file(scene.music / "empty.mp3", 0);
             // The new name is added to a and b, so the file is both listed and the target; if it
             // were not listed, this would be an ordinary existing file.
             std::vector<NativeString> names = scene.request.FileNames.all();
             names.push_back(native("empty.mp3"));
             scene.request.FileNames = std::move(names);
             scene.request.TargetFolder = scene.request.SourceFolder;
             scene.request.PlaylistName = native("empty.mp3");
         }},
    // The same file, whatever the text of the path: told by its identity.
    {.name = "NameLeadsToAListedFileFromAnotherFolder",
     .expectedMessage = "Cannot write the playlist over {root}/lists/../music/a.mp3: it is one of "
                        "the files it lists. Type another name for the playlist.",
     .prepare = [](Scene& scene) { scene.request.PlaylistName = typed("../music/a.mp3"); }},
    {.name = "NameIsAFolder",
     .expectedMessage = "Cannot create {root}/lists/old: " +
                        systemReasonFor("Is a directory", windowsAccessDenied),
     .prepare =
         [](Scene& scene) {
             std::filesystem::create_directory(scene.lists / "old");
             // The blanks around the name are there to be trimmed: the expected message says
             // "lists/old", so the run must reach the folder and not a new file called " old ".
             scene.request.PlaylistName = native(" old ");
         }},
    {.name = "FolderPartOfTheNameMissing",
     .expectedMessage = "Cannot create {root}/lists/sub/Playme.m3u: " +
                        systemReasonFor("No such file or directory", windowsPathNotFound),
     .prepare = [](Scene& scene) { scene.request.PlaylistName = typed("sub/Playme.m3u"); }},
    {.name = "FolderPartOfTheNameIsAFile",
     .expectedMessage = "Cannot create {root}/lists/Playme.m3u/x.m3u: " +
                        systemReasonFor("Not a directory", windowsPathNotFound),
     .prepare = [](Scene& scene) { scene.request.PlaylistName = typed("Playme.m3u/x.m3u"); }},
#ifndef _WIN32
    // Wine fails a name longer than its file system takes as a missing file, not with Windows'
    // own code for a name too long: on Windows the row would test Wine.
    {.name = "NameTooLong",
     .expectedMessage =
         "Cannot create {root}/lists/" + std::string(300, 'x') + ": File name too long",
     .prepare = [](Scene& scene) { scene.request.PlaylistName = native(std::string(300, 'x')); }},
    // Made by a child's own mounts and limits.
    {.name = "TargetBusy",
     .expectedMessage = "Cannot create {root}/lists/Playme.m3u: Device or resource busy",
     .condition = Condition::TargetBusy},
    {.name = "DiskFull",
     .expectedMessage = "Cannot write {root}/lists/Playme.m3u: No space left on device",
     .prepare = listManyTimes,
     .condition = Condition::SmallDisk},
    {.name = "FileTooLarge",
     .expectedMessage = "Cannot write {root}/lists/Playme.m3u: File too large",
     .prepare = listManyTimes,
     .condition = Condition::FileSizeLimit},
#endif
};

// What one run left to compare. Both snapshots are kept as text, so that they can cross from the
// child to the parent and a mismatch prints readably.
struct Outcome
{
    std::string error;
    std::size_t messagesShown = 0;
    std::string before;
    std::string after;
};

#ifndef _WIN32
// Writes each field as its length, a colon and its bytes, so that fields may hold colons or line
// breaks without escaping. An error "ab", no messages, an empty before and an after "x" give
// "2:ab1:00:1:x". The order of the fields must match the one in decode.
std::string encode(const Outcome& outcome)
{
    std::string text;
    for (const std::string& field :
         {outcome.error, std::to_string(outcome.messagesShown), outcome.before, outcome.after})
        text += std::to_string(field.size()) + ":" + field;
    return text;
}

Outcome decode(const std::string& text)
{
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < text.size();) {
        // In "2:ab1:00:1:x" the first colon is at 1 and the size is 2, so the field is "ab" and
        // the next length starts at 1 + 1 + 2 = 4. Colons inside a field are never searched,
        // because the position jumps past its bytes.
        const std::size_t colon = text.find(':', at);
        const std::size_t size = std::stoul(text.substr(at, colon - at));
        fields.push_back(text.substr(colon + 1, size));
        at = colon + 1 + size;
    }
    // A wrong number of fields means that the text is no encoded outcome; throwing with the text
    // in the message shows what came instead.
    if (fields.size() != 4)
        throw std::runtime_error("garbled outcome: " + text);
    return {fields[0], std::stoul(fields[1]), fields[2], fields[3]};
}

// A file mounted over the old playlist: the run can write its file, but not move it into place.
void mountOver(const std::filesystem::path& file)
{
    // The mounts below must come after this call, so that they are made in the child's own mount
    // namespace.
    enterPrivateNamespaces(CLONE_NEWNS);
    // The first mount marks every mount as private, so that the second does not spread to other
    // namespaces. The second binds the file onto itself: its content stays the same, but it
    // becomes a mount point, which Linux refuses to replace by a rename with "Device or resource
    // busy".
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0)
        throw std::system_error(errno, std::system_category(), "mount");
}

#endif

// Turns the outcome into text to compare. Only Error counts as a reported failure; any other
// exception passes through to the caller. A run that succeeds gives "(no failure)", which no row
// expects.
std::string generateOnce(const PlaylistRequest& request, RecordingMessageBox& messageBox)
{
    try {
        GeneratePlaylist(request, messageBox);
    } catch (const Error& failure) {
        return failure.what();
    }
    return "(no failure)";
}

#ifdef _WIN32
// The rows here have no condition beyond the request.
std::string generateUnder(Condition, const PlaylistRequest& request,
                          RecordingMessageBox& messageBox)
{
    return generateOnce(request, messageBox);
}
#else
// Applies the conditions that must cover the run alone. The snapshots are taken by runCase outside
// this call, so neither the lost privileges nor the size limit is meant to reach them.
std::string generateUnder(Condition condition, const PlaylistRequest& request,
                          RecordingMessageBox& messageBox)
{
    switch (condition) {
    case Condition::TargetNotWritable: {
        // Permission bits do not stop root, so a test session running as root would write into the
        // folder regardless. The scope lasts until the result has been made.
        const UnprivilegedScope nobody;
        return generateOnce(request, messageBox);
    }
    case Condition::FileSizeLimit: {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with EFBIG instead, which is the "File too large" that the row expects.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        ::getrlimit(RLIMIT_FSIZE, &original);
        rlimit small = original;
        // Only the soft limit drops, to 16,384 bytes. The hard limit stays, so the process may
        // raise the soft one again without privileges.
        small.rlim_cur = 16 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // Kept in a variable so that the old limit is back before the function returns and the
        // child goes on to its other work.
        std::string error = generateOnce(request, messageBox);
        ::setrlimit(RLIMIT_FSIZE, &original);
        return error;
    }
    case Condition::None:
    // The disk and the busy file were already set up by runCase, because they have to be in place
    // around the files and not just around the run.
    case Condition::SmallDisk:
    case Condition::TargetBusy:
        break;
    }
    return generateOnce(request, messageBox);
}

#endif

// The whole scene is built inside the child, after any mount, so that the old playlist lies on
// the disk that the run writes to.
Outcome runCase(const FailureCase& row, const TemporaryFolder& root)
{
    Scene scene{root.path(), root.makeFolder("music"), root.makeFolder("lists"), {}};
#ifndef _WIN32
    if (row.condition == Condition::SmallDisk)
        mountPrivateTmpfs(scene.lists, "size=64k");
#endif
    root.write("music/a.mp3", "aaa");
    root.write("music/b.mp3", "bb");
    root.write("lists/Playme.m3u", "old.mp3\r\n");
    // The request that would succeed: two existing songs and a playlist whose old version may be
    // replaced. Each failure therefore comes from what the row changes.
    scene.request = {.SourceDrive = native("/"),
                     .SourceFolder = scene.music.native(),
                     .FileNames = {native("a.mp3"), native("b.mp3")},
                     .TargetDrive = native("/"),
                     .TargetFolder = scene.lists.native(),
                     .PlaylistName = native("Playme.m3u")};
    // Runs after the files and the request exist, since rows copy, remove or extend them.
    if (row.prepare)
        row.prepare(scene);
#ifndef _WIN32
    // Comes last because a bind mount needs an existing file to cover.
    if (row.condition == Condition::TargetBusy)
        mountOver(scene.lists / "Playme.m3u");
#endif

    Outcome outcome;
    // Taken after prepare and the mounts, so that the row's own changes count as the starting
    // state. It covers the whole root, so a temporary file left beside the playlist would show up
    // as well as a damaged song.
    outcome.before = describe(snapshotFolder(root.path()));
    RecordingMessageBox messageBox;
    outcome.error = generateUnder(row.condition, scene.request, messageBox);
    outcome.messagesShown = messageBox.shown().size();
    outcome.after = describe(snapshotFolder(root.path()));
    return outcome;
}

class GeneratePlaylistFailure : public testing::TestWithParam<FailureCase>
{};

TEST_P(GeneratePlaylistFailure, LeavesEverythingAsItWas)
{
    const FailureCase& row = GetParam();
    const TemporaryFolder root;
#ifdef _WIN32
    const Outcome outcome = runCase(row, root);
#else
    // The unprivileged run must reach the scene's folders.
    std::filesystem::permissions(root.path(), std::filesystem::perms::all &
                                                  ~std::filesystem::perms::group_write &
                                                  ~std::filesystem::perms::others_write);

    // Mounts, limits and the ignored signal end with the child and cannot disturb other tests. The
    // checks stay in the parent, since a failed expectation in a forked child would not reach this
    // process's test results. The folder also belongs to the parent, which removes it once the
    // test ends.
    const Outcome outcome = decode(runInChild([&] { return encode(runCase(row, root)); }));
#endif

    // Separators are converted before the root is filled in, so the root's own text goes into the
    // message unaltered.
    EXPECT_EQ(outcome.error, replaceAll(nativeSeparators(row.expectedMessage), "{root}",
                                        displayText(root.native())));
    EXPECT_EQ(outcome.after, outcome.before);
    // The error is the only thing told: a refused run must neither ask a question nor announce a
    // finished playlist.
    EXPECT_EQ(outcome.messagesShown, 0u);
}

// GoogleTest requires the names that nameOfRow gives to be unique and made of letters, digits and
// underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Cases, GeneratePlaylistFailure, testing::ValuesIn(failureCases),
                         nameOfRow);

} // namespace
} // namespace sorvane::test
