#include "file_names.h"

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

} // namespace sorvane
