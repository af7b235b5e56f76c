/*
 * Makes random names for temporary files and recognises them again. Both directions draw on the
 * same prefix, digit set and digit count, so a name made here passes the check here, and changing
 * one of the three changes both.
 */
#include "system/temporary_name.h"

#include <algorithm>
#include <string_view>

namespace sorvane {

namespace {

// ASCII only, so that each character is the same in either system's native characters.
constexpr std::string_view prefix = ".sorvane-";
constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t digitCount = 10;

bool isDigit(NativeChar character)
{
    return std::any_of(digits.begin(), digits.end(), [character](char digit) {
        return static_cast<NativeChar>(digit) == character;
    });
}

} // namespace

NativeString temporaryNamePrefix()
{
    return NativeString(prefix.begin(), prefix.end());
}

NativeString randomTemporaryName(std::random_device& random)
{
    NativeString name = temporaryNamePrefix();
    // Both bounds are inclusive, hence the minus one: the picks run from 0 to 35.
    std::uniform_int_distribution<std::size_t> pick(0, digits.size() - 1);
    for (std::size_t i = 0; i < digitCount; ++i)
        name += static_cast<NativeChar>(digits[pick(random)]);
    return name;
}

bool isTemporaryName(NativeStringView name)
{
    // The length comes first and guards the rest: only a name of 9 + 10 = 19 characters reaches
    // the iterator arithmetic below.
    return name.size() == prefix.size() + digitCount &&
           std::equal(prefix.begin(), prefix.end(), name.begin(),
                      [](char ascii, NativeChar native) {
                          return static_cast<NativeChar>(ascii) == native;
                      }) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       isDigit);
}

} // namespace sorvane
