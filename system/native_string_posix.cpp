/*
 * Treats paths as plain bytes: the text conversions return their input unchanged, with no check
 * that it is valid UTF-8.
 */
#include "system/native_string.h"

namespace sorvane {

NativeString joinPath(const NativeString& folder, const NativeString& name)
{
    if (folder.size() == 1 && folder.front() == pathSeparator)
        return folder + name;
    // A separator already ending a longer folder is kept: "/music/" and "a.mp3" give
    // "/music//a.mp3".
    return folder + pathSeparator + name;
}

bool isPathSeparator(NativeChar character)
{
    return character == '/';
}

std::size_t rootLength(NativeStringView path)
{
    return !path.empty() && path.front() == '/' ? 1 : 0;
}

std::string displayText(const NativeString& text)
{
    return text;
}

std::string displayPath(const NativeString& path)
{
    return path;
}

NativeString nativeText(std::string_view utf8)
{
    return NativeString(utf8);
}

} // namespace sorvane
