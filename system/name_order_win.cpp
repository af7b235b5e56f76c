#include "system/name_order.h"
#include "system/windows_api.h"

#include <algorithm>

namespace sorvane {

namespace {

// Two texts in the user's collation, with the comparison's flags.
int compareTexts(NativeStringView a, NativeStringView b, DWORD flags)
{
    return CompareStringEx(LOCALE_NAME_USER_DEFAULT, flags, a.data(), static_cast<int>(a.size()),
                           b.data(), static_cast<int>(b.size()), nullptr, nullptr, 0);
}

// Explorer's order: the user's collation, runs of digits by value, case and accents breaking ties
// at the collation's own levels; the exact name breaks what ties are left.
bool explorerLess(const NativeString& a, const NativeString& b)
{
    const int order = compareTexts(a, b, SORT_DIGITSASNUMBERS);
    if (order == CSTR_LESS_THAN || order == CSTR_GREATER_THAN)
        return order == CSTR_LESS_THAN;
    return a < b;
}

} // namespace

void sortNames(std::vector<NativeString>& names)
{
    std::sort(names.begin(), names.end(), explorerLess);
}

struct InitialMatch::Comparison
{
    wchar_t units[2];
    std::size_t length = 0;
};

InitialMatch::InitialMatch(char32_t character) : m_comparison(std::make_unique<Comparison>())
{
    Comparison& comparison = *m_comparison;
    if (character >= 0x10000 && character <= 0x10FFFF) {
        comparison.units[0] = static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10));
        comparison.units[1] = static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        comparison.length = 2;
    } else if (character < 0xD800 || (character > 0xDFFF && character < 0x10000)) {
        comparison.units[0] = static_cast<wchar_t>(character);
        comparison.length = 1;
    }
}

InitialMatch::~InitialMatch() = default;

bool InitialMatch::begins(NativeStringView name) const
{
    const Comparison& comparison = *m_comparison;
    if (name.empty() || comparison.length == 0)
        return false;
    const std::size_t first =
        name.size() > 1 && IS_HIGH_SURROGATE(name[0]) && IS_LOW_SURROGATE(name[1]) ? 2 : 1;
    return compareTexts(name.substr(0, first), {comparison.units, comparison.length},
                        NORM_IGNORECASE) == CSTR_EQUAL;
}

} // namespace sorvane
