/*
 * Turns the text of a mountinfo listing into MountEntry values. parseMountInfo cuts the text into
 * lines, parseLine picks three fields from each, and decodeOctalEscapes restores the two that are
 * paths. The splitting works on views into the caller's text; only the finished entries hold
 * copies.
 */
#include "system/mount_table_linux.h"

#include <algorithm>
#include <optional>

namespace sorvane {
namespace {

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes a space, tab, line break and backslash in a path as "\ooo".
NativeString decodeOctalEscapes(std::string_view field)
{
    NativeString decoded;
    decoded.reserve(field.size());
    for (std::size_t at = 0; at < field.size(); ++at) {
        // A first digit of at most 3 keeps the value within a byte: "\377" is 255, while "\400"
        // would be 256 and stays as written, as does a backslash with too few digits.
        if (field[at] == '\\' && at + 3 < field.size() && field[at + 1] <= '3' &&
            isOctalDigit(field[at + 1]) && isOctalDigit(field[at + 2]) &&
            isOctalDigit(field[at + 3])) {
            const int value =
                (field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 + (field[at + 3] - '0');
            decoded.push_back(static_cast<char>(value));
            at += 3;
        } else {
            decoded.push_back(field[at]);
        }
    }
    return decoded;
}

std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

// "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw": six fixed fields, any
// number of optional ones up to "-", then type, source and the file system's options.
std::optional<MountEntry> parseLine(std::string_view line)
{
    // Splitting comes before decoding, since a decoded space would break a path in two.
    const auto fields = splitFields(line);
    constexpr std::size_t mountPointField = 4;
    constexpr std::size_t firstOptionalField = 6;
    std::size_t separator = firstOptionalField;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    // In the example "-" is field 7, so type and source are fields 8 and 9. A line without "-", or
    // too short, stops here, which also keeps the mount point's index in range.
    if (separator + 2 >= fields.size())
        return std::nullopt;
    return MountEntry{decodeOctalEscapes(fields[mountPointField]),
                      std::string(fields[separator + 1]),
                      decodeOctalEscapes(fields[separator + 2])};
}

} // namespace

std::vector<MountEntry> parseMountInfo(std::string_view text)
{
    std::vector<MountEntry> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (auto entry = parseLine(text.substr(at, end - at)))
            entries.push_back(std::move(*entry));
        // After a last line without a line break this passes the end by one, which ends the loop.
        at = end + 1;
    }
    return entries;
}

} // namespace sorvane
