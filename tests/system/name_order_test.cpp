/*
 * Checks that sortNames orders names as people read them, and that the locale variables choose the
 * alphabet. A test sets the variables through LocaleEnvironment, then hands expectSortsTo the
 * names in their right order, to be shuffled and sorted again. The environment belongs to the
 * whole process, so the guard has to outlive the sorting and puts the old values back afterwards.
 */
#include "system/name_order.h"
#include "tests/support/table_row.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

using Names = std::vector<NativeString>;

// The locale variables as a user's session sets them, for the scope; the old values come back.
class LocaleEnvironment
{
public:
    // A null argument unsets its variable, which is not the same as setting it to an empty string.
    LocaleEnvironment(const char* all, const char* collate, const char* lang)
    {
        set("LC_ALL", all);
        set("LC_COLLATE", collate);
        set("LANG", lang);
    }
    ~LocaleEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // A copy would put the old values back a second time, perhaps over values set since.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    void set(const char* name, const char* value)
    {
        // The old value is copied before the variable changes, because setenv and unsetenv may
        // invalidate the pointer that getenv returned.
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // No value means that the variable was unset before, so the destructor unsets it again instead
    // of leaving it empty.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// Every shuffle of the names, sorted, gives them back in the one order.
void expectSortsTo(const Names& sorted)
{
    // The fixed seed repeats the same shuffles in each run, so a failing round can be found again.
    // Names that compared as equal could come out in either order, so the rows need an order
    // without ties.
    std::mt19937 generator(1);
    for (int round = 0; round < 20; ++round) {
        Names names = sorted;
        std::shuffle(names.begin(), names.end(), generator);
        sortNames(names);
        ASSERT_EQ(names, sorted) << "round " << round;
    }
}

struct OrderCase
{
    const char* name;
    const char* locale;
    Names sorted;
};

class NameOrder : public testing::TestWithParam<OrderCase>
{};

TEST_P(NameOrder, sortsAsPeopleRead)
{
    // LC_ALL outranks the other two variables, so the row's locale alone decides.
    const LocaleEnvironment locale(GetParam().locale, nullptr, nullptr);
    expectSortsTo(GetParam().sorted);
}

// Thirty digits exceed any 64-bit integer, so these numbers cannot be compared by converting them.
// Thirty nines come before a one with thirty zeros, which has 31 digits.
const NativeString thirtyNines(30, '9');
const NativeString thirtyZeros(30, '0');
// Characters in UTF-8, and one Latin-1 byte, which begins no UTF-8 character.
const NativeString smallEAcute = "\xC3\xA9";
const NativeString capitalEAcute = "\xC3\x89";
const NativeString smallARing = "\xC3\xA5";
const NativeString smallADiaeresis = "\xC3\xA4";
const NativeString smallODiaeresis = "\xC3\xB6";
const NativeString replacementCharacter = "\xEF\xBF\xBD";
const NativeString latin1EAcute = "\xE9";

// The strings above are initialized at run time in the order of their definition, so they must
// stand before this table. In "leadingZerosTieByBytes" the first three names all hold the number
// 1; the bytes then decide, and "0" comes before "1". In "accentsOnlyBreakTies" the letters after
// the e decide: h, l, m, z.
const OrderCase orderCases[] = {
    {"accentsOnlyBreakTies",
     "en_US.UTF-8",
     {"apple", "Echo", smallEAcute + "clair", capitalEAcute + "mile", capitalEAcute + "z",
      "Zebra"}},
    {"caseOnlyBreaksTies", "en_US.UTF-8", {"abc", "Abc", "ABC", "abd", "Abe"}},
    {"numbersByValue",
     "en_US.UTF-8",
     {"Track 1", "track 2", "Track 2", "Track 9", "Track 10", "Track 100"}},
    {"laterNumberDecides", "en_US.UTF-8", {"v1.2", "v1.10", "v2.1"}},
    {"longDigitRuns",
     "en_US.UTF-8",
     {"x" + thirtyNines, "x1" + thirtyZeros, "x1" + thirtyZeros + "1"}},
    {"leadingZerosTieByBytes", "en_US.UTF-8", {"Track 001", "Track 01", "Track 1", "Track 2"}},
    {"digitsBeforeLetters", "en_US.UTF-8", {"1 song", "a song", "b"}},
    {"prefixFirst", "en_US.UTF-8", {"Track", "Track 1", "Track 1 (live)"}},
    {"cLocaleIgnoresCaseFirst", "C", {"apple", "Banana", "cherry", "Dates"}},
    {"utf8CLocaleIgnoresCaseFirst", "C.UTF-8", {"apple", "Banana", smallEAcute + "clair", "Zebra"}},
    {"posixLocaleIgnoresCaseFirst", "POSIX", {"apple", "Banana"}},
    {"swedishLettersAfterZ",
     "sv_SE.UTF-8",
     {"zebra", smallARing + "l", smallADiaeresis + "pple", smallODiaeresis + "l"}},
    {"englishFoldsTheSameLetters",
     "en_GB.UTF-8",
     {smallARing + "l", smallADiaeresis + "pple", smallODiaeresis + "l", "zebra"}},
    // A byte that begins no character reads as U+FFFD, which collates after every letter; the
    // bytes break the tie with a name holding U+FFFD itself.
    {"invalidUtf8AmongOthers",
     "en_US.UTF-8",
     {"a", "a1", "ab", "a" + replacementCharacter, "a\xFE", "a\xFF", "zebra", "\xFF",
      latin1EAcute + "clair"}},
};

INSTANTIATE_TEST_SUITE_P(Listing, NameOrder, testing::ValuesIn(orderCases), nameOfRow);

// Null leaves a variable unset; the flag tells whether Swedish order is expected.
struct LocaleChoiceCase
{
    const char* name;
    const char* all;
    const char* collate;
    const char* lang;
    bool swedish;
};

class CollationLocale : public testing::TestWithParam<LocaleChoiceCase>
{};

// The locale variables decide in the order the C library gives them.
TEST_P(CollationLocale, followsTheLocaleVariables)
{
    const LocaleEnvironment locale(GetParam().all, GetParam().collate, GetParam().lang);
    const NativeString zebra = "zebra";
    const NativeString beer = smallODiaeresis + "l";
    expectSortsTo(GetParam().swedish ? Names{zebra, beer} : Names{beer, zebra});
}

// An empty LC_ALL counts as unset, so LANG decides in "emptyAllSkipped". In
// "codesetAndModifierLeftOut" only the "sv_SE" part matters, and the names are still read as
// UTF-8.
const LocaleChoiceCase localeChoiceCases[] = {
    {"langAlone", nullptr, nullptr, "sv_SE.UTF-8", true},
    {"collateOverLang", nullptr, "sv_SE.UTF-8", "en_US.UTF-8", true},
    {"allOverCollate", "en_US.UTF-8", "sv_SE.UTF-8", "sv_SE.UTF-8", false},
    {"emptyAllSkipped", "", nullptr, "sv_SE.UTF-8", true},
    {"codesetAndModifierLeftOut", nullptr, nullptr, "sv_SE.ISO-8859-15@euro", true},
    {"noneSet", nullptr, nullptr, nullptr, false},
};

INSTANTIATE_TEST_SUITE_P(Listing, CollationLocale, testing::ValuesIn(localeChoiceCases), nameOfRow);

} // namespace
} // namespace sorvane::test
