#pragma once

#include "system/windows_api.h"

#include <memory>
#include <type_traits>

namespace sorvane {

struct GdiObjectDeleter
{
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

struct IconDeleter
{
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

// Fonts, bitmaps and icons the program made, deleted with their holder. A control given one
// only borrows it: the holder outlives the control's use of it, or the control is given the next
// one first.
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

} // namespace sorvane
