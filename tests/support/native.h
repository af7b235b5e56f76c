#pragma once

#include "native_string.h"

#include <string>
#include <string_view>

namespace sorvane::test {

// A native string from UTF-8 text, so that a test file reads the same on both systems.
inline NativeString native(std::string_view utf8)
{
    return nativeText(utf8);
}

// Text written with "/" between a path's parts, with this system's own separator instead.
inline std::string nativeSeparators(std::string text)
{
    for (char& character : text)
        if (character == '/')
            character = static_cast<char>(pathSeparator);
    return text;
}

} // namespace sorvane::test
