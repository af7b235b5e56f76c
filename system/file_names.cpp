#include "system/file_names.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

namespace sorvane {

namespace {

bool isControlCharacter(NativeChar character)
{
    return static_cast<std::make_unsigned_t<NativeChar>>(character) < 0x20 || character == 0x7F;
}

} // namespace

bool holdsControlCharacter(NativeStringView name)
{
    return std::any_of(name.begin(), name.end(), isControlCharacter);
}

std::string typedNameRefusal(NativeStringView name)
{
    const auto control = std::find_if(name.begin(), name.end(), isControlCharacter);
    if (control == name.end())
        return systemTypedNameRefusal(name);
    // Shown by its code, since the character itself cannot be seen (or, for NUL, would cut
    // the message short).
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*control));
    return std::string("holds the control character ") + code + ", which no file name may hold";
}

} // namespace sorvane
