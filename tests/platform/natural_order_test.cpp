#include "listing.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>

namespace sorvane::test {
namespace {

struct OrderCase
{
    const char* rowName;
    NativeString first;
    NativeString second;
};

// Test names show the row, not the bytes of the case.
void PrintTo(const OrderCase& row, std::ostream* out)
{
    *out << row.rowName;
}

class NaturalOrder : public testing::TestWithParam<OrderCase>
{};

// Each row holds two names in their order: the first comes first, never the other way round.
TEST_P(NaturalOrder, putsFirstBeforeSecond)
{
    EXPECT_TRUE(naturalLess(GetParam().first, GetParam().second));
    EXPECT_FALSE(naturalLess(GetParam().second, GetParam().first));
}

const NativeString thirtyNines(30, '9');
const NativeString thirtyZeros(30, '0');

const OrderCase orderCases[] = {
    {"numbersByValue", "Track 2", "Track 10"},
    {"lettersWithoutCase", "apple", "Banana"},
    {"caseAfterNumbers", "track 1", "Track 2"},
    {"digitsBeforeLetters", "1 song", "a song"},
    {"prefixFirst", "Track", "Track 1"},
    {"longDigitRuns", "x" + thirtyNines, "x1" + thirtyZeros},
    {"longRunsOfOneLength", "x1" + thirtyZeros + "1", "x1" + thirtyZeros + "2"},
    {"numberThenText", "a1b", "a12"},
    {"leadingZerosTieByBytes", "a01", "a1"},
    {"caseTiesByBytes", "ABC", "abc"},
    {"laterNumberDecides", "v1.2", "v1.10"},
};

INSTANTIATE_TEST_SUITE_P(Listing, NaturalOrder, testing::ValuesIn(orderCases),
                         [](const auto& info) { return std::string(info.param.rowName); });

TEST(NaturalOrderRelation, nameIsNotBeforeItself)
{
    EXPECT_FALSE(naturalLess("Track 01", "Track 01"));
}

// The order is total: every shuffle of the same names sorts to one sequence.
TEST(NaturalOrderRelation, sortsEveryShuffleAlike)
{
    const std::vector<NativeString> sorted = {
        "",  "0", "00", "000", "01", "1",   "001a", "01a", "1A", "1a",  "2", "10",
        "A", "a", "a0", "a00", "a1", "A1b", "a01b", "a1b", "a2", "a10", "b", "\xC3\xA9"};
    std::mt19937 generator(1);
    for (int round = 0; round < 50; ++round) {
        std::vector<NativeString> names = sorted;
        std::shuffle(names.begin(), names.end(), generator);
        std::sort(names.begin(), names.end(), naturalLess);
        ASSERT_EQ(names, sorted);
    }
}

} // namespace
} // namespace sorvane::test
