/*
 * Joins paths and converts between native names and UTF-8; outside Windows the conversions pass
 * the bytes through unchanged.
 */
#include "native_string.h"

namespace sorvane {

NativeString joinPath(const NativeString& folder, const NativeString& name)
{
#ifdef _WIN32
    return folder + pathSeparator + name;
#else
    // The root already ends in the separator: "/" and "music" give "/music", not "//music".
    if (folder.size() == 1 && folder.front() == pathSeparator)
        return folder + name;
    return folder + pathSeparator + name;
#endif
}

std::string displayText(const NativeString& text)
{
#ifdef _WIN32
    const auto utf8 = std::filesystem::path(text).u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return text;
#endif
}

NativeString nativeText(std::string_view utf8)
{
#ifdef _WIN32
    const std::u8string chars(utf8.begin(), utf8.end());
    return std::filesystem::path(chars).native();
#else
    return NativeString(utf8);
#endif
}

} // namespace sorvane
