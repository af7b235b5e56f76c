/*
 * Checks matchesPattern on single names, without any folder. The pattern must cover the whole
 * name, and each row expects a plain yes or no.
 */
#include "system/listing.h"
#include "tests/support/native.h"
#include "tests/support/table_row.h"

#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct PatternCase
{
    const char* name;
    const char* fileName;
    const char* pattern;
    bool matches;
};

class PatternMatching : public testing::TestWithParam<PatternCase>
{};

TEST_P(PatternMatching, matchesAsTheFileListDoes)
{
    EXPECT_EQ(matchesPattern(native(GetParam().fileName), native(GetParam().pattern)),
              GetParam().matches);
}

// In "starBacktracks" the star cannot stop at the first ".mp3", since a second would be left over;
// it has to take "a.mp3". "*.*" matches any name, even one that is empty or has no dot. Case is
// ignored for ASCII letters only: C3 A9 and C3 89 are the same letter in two cases, yet do not
// match.
const PatternCase patternCases[] = {
    {"extension", "song.mp3", "*.mp3", true},
    {"extensionOfOtherCase", "SONG.MP3", "*.mp3", true},
    {"patternOfOtherCase", "song.mp3", "*.MP3", true},
    {"otherExtension", "song.mp33", "*.mp3", false},
    {"extensionInside", "song.mp3.txt", "*.mp3", false},
    {"starMatchesEmptyRun", ".mp3", "*.mp3", true},
    {"starDotStarWithoutDot", "README", "*.*", true},
    {"starDotStarEmptyName", "", "*.*", true},
    {"lonelyStar", "anything at all", "*", true},
    {"questionMarkOneCharacter", "a1.mp3", "a?.mp3", true},
    {"questionMarkNotEmpty", "a.mp3", "a?.mp3", false},
    {"questionMarkNotTwo", "a12.mp3", "a?.mp3", false},
    {"questionMarkWholeUtf8Character", "\xC3\xA9.mp3", "?.mp3", true},
    {"starBacktracks", "a.mp3.mp3", "*.mp3", true},
    {"starsAndQuestionMarks", "Track 07 - Intro.mp3", "Track ?? - *.mp3", true},
    {"exactName", "Song.mp3", "song.MP3", true},
    {"exactNameDiffers", "Song.mp3", "song.mp4", false},
    {"nonAsciiBytesCompareExactly", "\xC3\xA9.mp3", "\xC3\x89.mp3", false},
};

INSTANTIATE_TEST_SUITE_P(Listing, PatternMatching, testing::ValuesIn(patternCases), nameOfRow);

} // namespace
} // namespace sorvane::test
