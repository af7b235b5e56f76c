/*
 * Checks three functions that work on Linux paths: joining a folder and a file name, bringing a
 * folder path to one normal form, and finding the folder in which a typed name lands. The rows
 * hold only text, and no folder is made on disk for them.
 */
#include "runtime/dir_list_box.h"
#include "system/file_names.h"
#include "system/native_string.h"
#include "tests/support/table_row.h"

#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// Joining does not tidy its input: "/music/" keeps its separator and gets another, and only the
// root is spared the second one.
struct JoinCase
{
    const char* name;
    NativeString folder;
    NativeString fileName;
    NativeString joined;
};

class JoinPath : public testing::TestWithParam<JoinCase>
{};

TEST_P(JoinPath, joinsAsText)
{
    EXPECT_EQ(joinPath(GetParam().folder, GetParam().fileName), GetParam().joined);
}

// "//song.mp3" would name a network host to players, so the root gets no second separator.
const JoinCase joinCases[] = {
    {"root", "/", "song.mp3", "/song.mp3"},
    {"folder", "/music", "song.mp3", "/music/song.mp3"},
    {"folderEndingInSeparator", "/music/", "song.mp3", "/music//song.mp3"},
};

INSTANTIATE_TEST_SUITE_P(NativeString, JoinPath, testing::ValuesIn(joinCases), nameOfRow);

struct NormalCase
{
    const char* name;
    NativeString written;
    NativeString normal;
};

class NormalFolderPath : public testing::TestWithParam<NormalCase>
{};

TEST_P(NormalFolderPath, givesTheOneFormTheChoosersReport)
{
    EXPECT_EQ(normalFolderPath(GetParam().written), GetParam().normal);
}

// A ".." removes the part before it: in "/music/./rock/../jazz" the dot is dropped and "rock"
// goes, which leaves "/music/jazz". At the root there is nothing to remove, so "/.." stays "/".
const NormalCase normalCases[] = {
    {"root", "/", "/"},
    {"trailingSeparator", "/music/", "/music"},
    {"doubledSeparators", "/music//rock", "/music/rock"},
    {"dotParts", "/music/./rock/../jazz", "/music/jazz"},
    {"aboveTheRoot", "/..", "/"},
};

INSTANTIATE_TEST_SUITE_P(NativeString, NormalFolderPath, testing::ValuesIn(normalCases), nameOfRow);

struct LandingCase
{
    const char* name;
    NativeString folder;
    NativeString typedName;
    NativeString landing;
};

class LandingFolder : public testing::TestWithParam<LandingCase>
{};

TEST_P(LandingFolder, followsTheFolderPartOfTheNameAsText)
{
    EXPECT_EQ(landingFolder(GetParam().folder, GetParam().typedName), GetParam().landing);
}

// The last part of the typed name is the file and is not followed; the parts before it are walked
// from the folder. From "/music", "../../../a.m3u" reaches "/" at the first step and stays there.
// A leading separator does not start again from the root: "/lists/a.m3u" lands in "/music/lists".
const LandingCase landingCases[] = {
    {"nameAlone", "/music", "a.m3u", "/music"},
    // Without a folder part the folder is taken as it is, not in its normal form.
    {"nameAloneInAnUnusualFolderText", "/music/./rock/", "a.m3u", "/music/./rock/"},
    {"subfolder", "/music", "lists/a.m3u", "/music/lists"},
    {"currentFolder", "/music", "./a.m3u", "/music"},
    {"parentFolder", "/music/rock", "../up.m3u", "/music"},
    {"backIntoTheFolder", "/music", "../music/a.m3u", "/music"},
    {"emptyPartsDropped", "/music", "lists//inner/a.m3u", "/music/lists/inner"},
    {"leadingSeparator", "/music", "/lists/a.m3u", "/music/lists"},
    {"neverAboveTheRoot", "/music", "../../../a.m3u", "/"},
    {"fromTheRoot", "/", "lists/a.m3u", "/lists"},
    // "\" is a character of a Linux name, not a separator.
    {"backslashInAName", "/music", "lists\\a.m3u", "/music"},
};

INSTANTIATE_TEST_SUITE_P(NativeString, LandingFolder, testing::ValuesIn(landingCases), nameOfRow);

} // namespace
} // namespace sorvane::test
