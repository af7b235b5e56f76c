#pragma once

#include "runtime/dir_list_box.h"

#include <cstddef>
#include <optional>

namespace sorvane {

// The row of a folder chooser that a typed character highlights, as in any standard list: the
// next row after the current one whose text begins with that character, case aside, from the top
// again after the last; with no current row, the first such row. A space or a control character
// (what a key pressed with Ctrl types) finds no row, and neither does a character that begins no
// row: the highlight then stays where it is. Nothing is opened.
std::optional<std::size_t> rowStartingWith(const DirListBox& chooser, char32_t typed,
                                           std::optional<std::size_t> current);

} // namespace sorvane
