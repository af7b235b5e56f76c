#pragma once

#include "system/windows_api.h"

#include <algorithm>
#include <functional>

namespace sorvane {

class PlaceIcons;

// Draws one entry of an owner-drawn list: highlight, icon, text and focus mark, in the colours
// the system gives selected and plain entries. The icon is asked for at the size that fits.
void drawListItem(const DRAWITEMSTRUCT& item, const std::function<HICON(int size)>& icon,
                  int indent, const wchar_t* text, UINT dpi);

// The height of one entry: the taller of the font's line and a small icon, with a little room.
int listItemHeight(HWND control, UINT dpi);
int listItemHeight(HFONT font, UINT dpi);

// The height of a drop-down list's item in its field, for a field of that height: its frame
// takes three pixels above and below.
inline int fieldItemHeight(int fieldHeight)
{
    return std::max(fieldHeight - 6, 1);
}

} // namespace sorvane
