#pragma once

#include "system/native_string.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane::test {

// A native string from UTF-8 text, so that a test file reads the same on both systems.
inline NativeString native(std::string_view utf8)
{
    return nativeText(utf8);
}

// Each UTF-8 text as a native string, as a folder's listed names are compared.
inline std::vector<NativeString> natives(std::initializer_list<std::string_view> utf8)
{
    std::vector<NativeString> texts;
    for (std::string_view text : utf8)
        texts.push_back(nativeText(text));
    return texts;
}

inline std::vector<NativeString> natives(const std::vector<std::string>& utf8)
{
    std::vector<NativeString> texts;
    for (const std::string& text : utf8)
        texts.push_back(nativeText(text));
    return texts;
}

// Text written with "/" between a path's parts, with this system's own separator instead.
inline std::string nativeSeparators(std::string text)
{
    for (char& character : text)
        if (character == '/')
            character = static_cast<char>(pathSeparator);
    return text;
}

// A path or part of one written with "/" between its parts, as a native string of this system.
inline NativeString nativePath(std::string_view utf8)
{
    return nativeText(nativeSeparators(std::string(utf8)));
}

} // namespace sorvane::test
