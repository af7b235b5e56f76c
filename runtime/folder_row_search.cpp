#include "runtime/folder_row_search.h"

#include "system/name_order.h"

#include <vector>

namespace sorvane {

namespace {

// Whether a character shows a mark to look for: not a control character, a space or a line or
// paragraph separator, nor half of a surrogate pair.
bool findsRows(char32_t character)
{
    if (character < 0x20 || (character >= 0x7F && character <= 0x9F))
        return false;
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF)
        return false;
    switch (character) {
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return false;
    default:
        return character < 0x2000 || character > 0x200A;
    }
}

} // namespace

std::optional<std::size_t> rowStartingWith(const DirListBox& chooser, char32_t typed,
                                           std::optional<std::size_t> current)
{
    if (!findsRows(typed))
        return std::nullopt;
    const std::vector<FolderRow> openRows = chooser.openRows();
    const std::vector<NativeString>& subfolders = chooser.subfolders();
    const std::size_t count = openRows.size() + subfolders.size();
    const InitialMatch match(typed);
    const std::size_t after = current && *current < count ? *current + 1 : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t row = (after + step) % count;
        const NativeString& text =
            row < openRows.size() ? openRows[row].text : subfolders[row - openRows.size()];
        if (match.begins(text))
            return row;
    }
    return std::nullopt;
}

} // namespace sorvane
