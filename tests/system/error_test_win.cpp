#include "system/error.h"
#include "system/windows_api.h"
#include "tests/support/table_row.h"

#include <gtest/gtest.h>
#include <string>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct ReasonCase
{
    const char* name;
    std::error_code code;
    const char* reason;
};

class WindowsSystemReason : public testing::TestWithParam<ReasonCase>
{};

// The system's own words (Wine's, in the tests' session), without the full stop and line break
// they end in, so that they fit inside a sentence.
TEST_P(WindowsSystemReason, isTheSystemsTextFitForASentence)
{
    EXPECT_EQ(systemReason(GetParam().code), GetParam().reason);
}

const ReasonCase reasonCases[] = {
    {"fileNotFound", {ERROR_FILE_NOT_FOUND, std::system_category()}, "File not found"},
    {"accessDenied", {ERROR_ACCESS_DENIED, std::system_category()}, "Access denied"},
    {"libraryOwnCategory", std::make_error_code(std::errc::is_a_directory), "Is a directory"},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowsSystemReason, testing::ValuesIn(reasonCases), nameOfRow);

// A code the system has no text for still gives a reason.
TEST(WindowsSystemReason, namesACodeWithoutText)
{
    EXPECT_FALSE(systemReason({0x2000ABCD, std::system_category()}).empty());
}

} // namespace
} // namespace sorvane::test
