#include "runtime/folder_reads.h"
#include "runtime/folder_row_search.h"
#include "system/task_runner.h"
#include "tests/support/fake_volumes.h"
#include "tests/support/native.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct RowSearchCase
{
    const char* name;
    const char* current; // the highlighted row's text; none without one
    char32_t typed;
    const char* expected; // the row to highlight; none to leave the highlight
};

// The drive "C:", holding the working folder "music" with subfolders whose names begin with
// letters of either case and of more than one script, a digit, a mark and a space.
struct MusicDrive
{
    MusicDrive()
    {
        for (const char* name : {"alpha", "Beta", "bravo", "éclair", "Émile", "être", "Жук",
                                 "\U00010428ee", "\U00010429ff", "1999", "_misc", " spaced"})
            folder.makeFolder(std::string("c/music/") + name);
        volumes.add(joinPath(folder.native(), native("c")), native("C:"));
        volumes.setWorkingFolder(music());
    }

    NativeString music() const { return joinPath(folder.native(), nativePath("c/music")); }

    TemporaryFolder folder;
    FakeVolumes volumes;
};

// A chooser open on "music", below the drive's root.
class FolderRowSearch : public testing::TestWithParam<RowSearchCase>
{
protected:
    FolderRowSearch() { box.refresh(); }

    // The rows' texts, top to bottom.
    std::vector<NativeString> rowTexts() const
    {
        std::vector<NativeString> texts;
        for (const FolderRow& row : box.rows().rows)
            texts.push_back(row.text);
        return texts;
    }

    std::optional<std::size_t> rowOf(const char* text) const
    {
        if (!text)
            return std::nullopt;
        const std::vector<NativeString> texts = rowTexts();
        for (std::size_t row = 0; row < texts.size(); ++row)
            if (texts[row] == native(text))
                return row;
        ADD_FAILURE() << "no row " << text;
        return std::nullopt;
    }

    MusicDrive drive;
    DirectTasks tasks;
    FolderReads reads{tasks};
    DirListBox box{drive.volumes, reads};
};

TEST_P(FolderRowSearch, highlightsTheNextRowThatBeginsWithTheTypedCharacter)
{
    const RowSearchCase& row = GetParam();
    EXPECT_EQ(rowStartingWith(box, row.typed, rowOf(row.current)), rowOf(row.expected));
    EXPECT_EQ(box.Path(), drive.music());
}

const RowSearchCase rowSearchCases[] = {
    {"firstRowWithTheLetter", "music", U'b', "Beta"},
    {"capitalFindsSmallLetter", "music", U'A', "alpha"},
    {"smallFindsCapitalLetter", "music", U'b', "Beta"},
    {"sameLetterAgainMovesOn", "Beta", U'B', "bravo"},
    {"pastTheLastRowFromTheTop", "bravo", U'm', "music"},
    {"withoutCurrentRowFromTheTop", nullptr, U'm', "music"},
    {"onlyTheCurrentRowStaysOnIt", "alpha", U'a', "alpha"},
    {"cyrillicInEitherCase", "music", U'ж', "Жук"},
    {"accentedSmallFindsCapital", "éclair", U'é', "Émile"},
    // "ê" shares its first byte of UTF-8 with "é".
    {"wholeFirstCharacterNotItsFirstByte", "Émile", U'é', "éclair"},
    // Outside the 16-bit range, two letters whose surrogate pairs in UTF-16 begin alike.
    {"letterBeyondSixteenBits", "music", U'\U00010429', "\U00010429ff"},
    {"anAccentIsNoCase", "music", U'e', nullptr},
    {"digit", "music", U'1', "1999"},
    {"punctuation", "music", U'_', "_misc"},
    {"noRowLeavesTheHighlight", "Beta", U'q', nullptr},
    {"spaceFindsNothing", "music", U' ', nullptr},
    {"noBreakSpaceFindsNothing", "music", U'\u00A0', nullptr},
    // What Ctrl+B types.
    {"controlCharacterFindsNothing", "music", U'\x02', nullptr},
};

INSTANTIATE_TEST_SUITE_P(Runtime, FolderRowSearch, testing::ValuesIn(rowSearchCases), nameOfRow);

} // namespace
} // namespace sorvane::test
