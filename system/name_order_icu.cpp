#include "system/name_order.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace sorvane {
namespace {

struct CollatorCloser
{
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// The locale that decides collation, looked up as setlocale(LC_COLLATE, "") does, as an ICU
// locale id: "de_DE.UTF-8@euro" gives "de_DE". The C and POSIX locales give the root collation,
// since ICU would take them for en_US_POSIX, which puts every capital before every small letter.
std::string collationLocale()
{
    const char* value = nullptr;
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        value = std::getenv(variable);
        if (value && *value)
            break;
    }
    const std::string_view name = value ? value : "";
    const std::string_view language = name.substr(0, name.find_first_of(".@"));
    if (language.empty() || language == "C" || language == "POSIX")
        return "root";
    return std::string(language);
}

Collator openCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open(collationLocale().c_str(), &status));
    if (U_FAILURE(status))
        return nullptr;
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    if (U_FAILURE(status))
        return nullptr;
    return collator;
}

// The collation keys of all names, end to end in one buffer, so that sorting compares bytes
// instead of collating each pair of names again.
class SortKeys
{
public:
    SortKeys(const UCollator& collator, const std::vector<NativeString>& names)
    {
        m_spans.reserve(names.size());
        std::vector<UChar> text;
        for (const NativeString& name : names) {
            // A byte that begins no UTF-8 sequence reads as U+FFFD; the name itself stays.
            text.resize(name.size() + 1);
            int32_t length = 0;
            UErrorCode status = U_ZERO_ERROR;
            u_strFromUTF8WithSub(text.data(), static_cast<int32_t>(text.size()), &length,
                                 name.data(), static_cast<int32_t>(name.size()), 0xFFFD, nullptr,
                                 &status);
            if (U_FAILURE(status))
                length = 0;
            const std::size_t start = m_bytes.size();
            std::size_t room = std::max<std::size_t>(64, 4 * static_cast<std::size_t>(length));
            for (;;) {
                m_bytes.resize(start + room);
                const auto needed = static_cast<std::size_t>(
                    ucol_getSortKey(&collator, text.data(), length, m_bytes.data() + start,
                                    static_cast<int32_t>(room)));
                if (needed <= room) {
                    m_bytes.resize(start + needed);
                    break;
                }
                room = needed;
            }
            m_spans.push_back({start, m_bytes.size() - start});
        }
    }

    // Keys end in a zero byte, so comparing up to the shorter one's end orders them fully.
    int compare(std::size_t left, std::size_t right) const
    {
        const Span& a = m_spans[left];
        const Span& b = m_spans[right];
        return std::memcmp(m_bytes.data() + a.start, m_bytes.data() + b.start,
                           std::min(a.length, b.length));
    }

private:
    struct Span
    {
        std::size_t start;
        std::size_t length;
    };
    std::vector<uint8_t> m_bytes;
    std::vector<Span> m_spans;
};

} // namespace

void sortNames(std::vector<NativeString>& names)
{
    const Collator collator = openCollator();
    if (!collator) {
        std::sort(names.begin(), names.end());
        return;
    }
    const SortKeys keys(*collator, names);
    std::vector<std::size_t> order(names.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    std::sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        const int byKey = keys.compare(left, right);
        return byKey != 0 ? byKey < 0 : names[left] < names[right];
    });
    std::vector<NativeString> sorted;
    sorted.reserve(names.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(names[index]));
    names = std::move(sorted);
}

struct InitialMatch::Comparison
{
    // Without a collator, as when ICU's data cannot be loaded, letters are one by their case
    // folding alone.
    Collator collator;
    UChar32 character;
    UChar units[U16_MAX_LENGTH];
    int32_t length = 0;
};

InitialMatch::InitialMatch(char32_t character) : m_comparison(std::make_unique<Comparison>())
{
    Comparison& comparison = *m_comparison;
    comparison.character = static_cast<UChar32>(character);
    bool invalid = false;
    U16_APPEND(comparison.units, comparison.length, U16_MAX_LENGTH, comparison.character, invalid);
    if (invalid)
        comparison.length = 0;
    comparison.collator = openCollator();
    // Secondary strength tells letters and accents apart, but not case.
    if (comparison.collator)
        ucol_setStrength(comparison.collator.get(), UCOL_SECONDARY);
}

InitialMatch::~InitialMatch() = default;

bool InitialMatch::begins(NativeStringView name) const
{
    const Comparison& comparison = *m_comparison;
    if (name.empty() || comparison.length == 0)
        return false;
    int32_t offset = 0;
    UChar32 first = 0;
    U8_NEXT(name.data(), offset, static_cast<int32_t>(std::min<std::size_t>(name.size(), 4)),
            first);
    // A byte that begins no UTF-8 sequence reads as U+FFFD, as it does for sorting.
    if (first < 0)
        first = 0xFFFD;
    if (!comparison.collator)
        return u_foldCase(first, U_FOLD_CASE_DEFAULT) ==
               u_foldCase(comparison.character, U_FOLD_CASE_DEFAULT);
    UChar units[U16_MAX_LENGTH];
    int32_t length = 0;
    U16_APPEND_UNSAFE(units, length, first);
    return ucol_strcoll(comparison.collator.get(), units, length, comparison.units,
                        comparison.length) == UCOL_EQUAL;
}

} // namespace sorvane
