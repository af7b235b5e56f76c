/*
 * Checks the text that displayPath shows for Windows paths, given in wide characters and expected
 * as UTF-8.
 */
#include "system/native_string.h"
#include "tests/support/table_row.h"

#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct DisplayPathCase
{
    const char* name;
    NativeString path;
    const char* shown; // UTF-8
};

class DisplayPath : public testing::TestWithParam<DisplayPathCase>
{};

// A share's root is the server and the share together, so the doubled separator after "music" is
// dropped while the two that begin the path stay. A drive root alone keeps its one separator.
TEST_P(DisplayPath, showsThePathAsAPersonWouldTypeIt)
{
    EXPECT_EQ(displayPath(GetParam().path), GetParam().shown);
}

// Joining gives a root's own separator a second one; only that one is dropped.
const DisplayPathCase displayPathCases[] = {
    {"fileAtADriveRoot", L"F:\\\\Playme.m3u", "F:\\Playme.m3u"},
    {"folderAtADriveRoot", L"F:\\\\Music\\Live", "F:\\Music\\Live"},
    {"driveRootAlone", L"F:\\", "F:\\"},
    {"fileInAFolder", L"F:\\Music\\Playme.m3u", "F:\\Music\\Playme.m3u"},
    {"fileAtAShareRoot", L"\\\\server\\music\\\\Playme.m3u", "\\\\server\\music\\Playme.m3u"},
    {"nameBeyondAscii", L"F:\\\\\u00e9t\u00e9.m3u", "F:\\\xc3\xa9t\xc3\xa9.m3u"},
};

INSTANTIATE_TEST_SUITE_P(NativeString, DisplayPath, testing::ValuesIn(displayPathCases), nameOfRow);

} // namespace
} // namespace sorvane::test
