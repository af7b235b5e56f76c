#include "system/file_names.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

namespace sorvane {

namespace {

bool isControlCharacter(NativeChar character)
{
    return static_cast<std::make_unsigned_t<NativeChar>>(character) < 0x20 || character == 0x7F;
}

} // namespace

bool holdsLineBreak(NativeStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](NativeChar character) { return character == '\r' || character == '\n'; });
}

std::string visibleName(const NativeString& name)
{
    // A control character is one byte in UTF-8 too, and no byte of a longer sequence is one.
    const std::string text = displayText(name);
    std::string shown;
    shown.reserve(text.size());
    for (const char character : text) {
        if (!isControlCharacter(static_cast<unsigned char>(character))) {
            shown += character;
        } else if (character == '\n') {
            shown += "\\n";
        } else if (character == '\r') {
            shown += "\\r";
        } else if (character == '\t') {
            shown += "\\t";
        } else {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(character));
            shown += code;
        }
    }
    return shown;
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

NativeString normalFolderPath(const NativeString& folder)
{
    // By text alone, as the choosers' paths are compared: the root in the system's separators,
    // then each part that names a folder, ".." taking back the one before it but never the root.
    const std::size_t root = rootLength(folder);
    NativeString text = folder.substr(0, root);
    for (NativeChar& character : text) {
        if (isPathSeparator(character))
            character = pathSeparator;
    }
    std::vector<NativeStringView> parts;
    const NativeStringView rest = NativeStringView(folder).substr(root);
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t end = start;
        while (end < rest.size() && !isPathSeparator(rest[end]))
            ++end;
        const NativeStringView part = rest.substr(start, end - start);
        const bool dot = part.size() == 1 && part[0] == NativeChar('.');
        const bool dotDot =
            part.size() == 2 && part[0] == NativeChar('.') && part[1] == NativeChar('.');
        if (dotDot && !parts.empty() && parts.back() != part)
            parts.pop_back();
        else if (dotDot && root == 0)
            parts.push_back(part);
        else if (!part.empty() && !dot && !dotDot)
            parts.push_back(part);
        start = end + 1;
    }
    for (std::size_t at = 0; at < parts.size(); ++at) {
        if (at > 0)
            text += pathSeparator;
        text += parts[at];
    }
    if (text.empty())
        text = NativeString(1, NativeChar('.'));
    return text;
}

NativeString landingFolder(const NativeString& folder, const NativeString& typedName)
{
    const auto nameStart = std::find_if(typedName.rbegin(), typedName.rend(), isPathSeparator);
    if (nameStart == typedName.rend())
        return folder;
    const NativeString folderPart(typedName.begin(), nameStart.base());
    return normalFolderPath(joinPath(folder, folderPart));
}

} // namespace sorvane
