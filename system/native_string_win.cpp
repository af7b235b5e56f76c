#include "system/native_string.h"
#include "system/windows_api.h"

namespace sorvane {

// Joined exactly as given: a drive's root "C:\" and song.mp3 give "C:\\song.mp3", which
// Windows resolves.
NativeString joinPath(const NativeString& folder, const NativeString& name)
{
    return folder + pathSeparator + name;
}

bool isPathSeparator(NativeChar character)
{
    return character == L'\\' || character == L'/';
}

std::size_t rootLength(NativeStringView path)
{
    const bool drive = path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') ||
                                            (path[0] >= L'a' && path[0] <= L'z'));
    if (drive && path[1] == L':' && isPathSeparator(path[2]))
        return 3;
    // "\\server\share\": the server's and the share's names, each ended by a separator.
    if (path.size() < 2 || !isPathSeparator(path[0]) || !isPathSeparator(path[1]))
        return 0;
    std::size_t at = 2;
    for (int part = 0; part < 2; ++part) {
        while (at < path.size() && !isPathSeparator(path[at]))
            ++at;
        if (at < path.size())
            ++at;
    }
    return at;
}

// A name may hold a lone surrogate, which no UTF-8 can; it shows as a replacement character.
std::string displayText(const NativeString& text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string displayPath(const NativeString& path)
{
    const std::size_t root = rootLength(path);
    if (root == 0 || root >= path.size() || !isPathSeparator(path[root]))
        return displayText(path);
    return displayText(path.substr(0, root) + path.substr(root + 1));
}

NativeString nativeText(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int length = static_cast<int>(utf8.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    NativeString text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), size);
    return text;
}

} // namespace sorvane
