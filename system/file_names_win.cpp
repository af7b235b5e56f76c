#include "system/file_names.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>

namespace sorvane {

namespace {

constexpr std::wstring_view forbiddenCharacters = L"<>:\"|?*";

// Windows opens a device, not a file, for these names, with any extension.
constexpr std::array<std::wstring_view, 22> deviceNames = {
    L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4",
    L"COM5", L"COM6", L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3",
    L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9"};

bool isSeparator(wchar_t character)
{
    return character == L'\\' || character == L'/';
}

// The device a part of a path names, or an empty view: the part before its first dot, spaces
// at its end ignored, as Windows compares it.
std::wstring_view deviceNamed(std::wstring_view part)
{
    std::wstring_view stem = part.substr(0, part.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.remove_suffix(1);
    const auto found = std::find_if(deviceNames.begin(), deviceNames.end(), [&](auto device) {
        return device.size() == stem.size() &&
               std::equal(device.begin(), device.end(), stem.begin(), [](wchar_t a, wchar_t b) {
                   return a == static_cast<wchar_t>(std::towupper(b));
               });
    });
    return found == deviceNames.end() ? std::wstring_view() : *found;
}

// Windows drops dots and spaces from the end of each part of a path, so such a name would quietly
// become another; "." and ".." are folders, not names.
bool endsInDroppedCharacter(std::wstring_view part)
{
    return !part.empty() && (part.back() == L'.' || part.back() == L' ') && part != L"." &&
           part != L"..";
}

} // namespace

std::string systemTypedNameRefusal(NativeStringView name)
{
    if (const auto at = name.find_first_of(forbiddenCharacters); at != NativeStringView::npos)
        return std::string("holds the character ") + static_cast<char>(name[at]) +
               ", which no file name on Windows may hold";
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end]))
            ++end;
        const NativeStringView part = name.substr(start, end - start);
        if (const auto device = deviceNamed(part); !device.empty())
            return "names the device " + std::string(device.begin(), device.end()) +
                   ", which Windows keeps for itself";
        if (endsInDroppedCharacter(part)) {
            const std::string character = part.back() == L'.' ? "a dot" : "a space";
            if (end == name.size())
                return "ends in " + character + ", which Windows would drop from the file's name";
            return "names a folder that ends in " + character +
                   ", which Windows would drop from the folder's name";
        }
        start = end + 1;
    }
    return {};
}

} // namespace sorvane
