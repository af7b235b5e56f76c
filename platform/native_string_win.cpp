#include "native_string.h"
#include "win32/windows_api.h"

namespace sorvane {

// Joined exactly as given: a drive's root "C:\" and song.mp3 give "C:\\song.mp3", which
// Windows resolves.
NativeString joinPath(const NativeString& folder, const NativeString& name)
{
    return folder + pathSeparator + name;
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
