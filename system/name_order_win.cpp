#include "system/name_order.h"
#include "system/windows_api.h"

#include <algorithm>

namespace sorvane {

namespace {

// Explorer's order: the user's collation, runs of digits by value, case and accents breaking ties
// at the collation's own levels; the exact name breaks what ties are left.
bool explorerLess(const NativeString& a, const NativeString& b)
{
    const int order = CompareStringEx(LOCALE_NAME_USER_DEFAULT, SORT_DIGITSASNUMBERS, a.c_str(),
                                      static_cast<int>(a.size()), b.c_str(),
                                      static_cast<int>(b.size()), nullptr, nullptr, 0);
    if (order == CSTR_LESS_THAN || order == CSTR_GREATER_THAN)
        return order == CSTR_LESS_THAN;
    return a < b;
}

} // namespace

void sortNames(std::vector<NativeString>& names)
{
    std::sort(names.begin(), names.end(), explorerLess);
}

} // namespace sorvane
