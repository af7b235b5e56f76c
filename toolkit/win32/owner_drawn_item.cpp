/*
 * Paints one entry of an owner-drawn list and works out how tall entries must be. Painting goes
 * from back to front: the background covers what was there, then come icon, text and focus mark.
 * Both parts take the small icon's size from the same DPI, so an entry of the computed height has
 * room for it.
 */
#include "toolkit/win32/owner_drawn_item.h"

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/place_icons.h"

#include <algorithm>

namespace sorvane {

void drawListItem(const DRAWITEMSTRUCT& item, const std::function<HICON(int size)>& icon,
                  int indent, const wchar_t* text, UINT dpi)
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool inField = (item.itemState & ODS_COMBOBOXEDIT) != 0;
    const HDC context = item.hDC;
    FillRect(context, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int room = static_cast<int>(item.rcItem.bottom - item.rcItem.top);
    // A row lower than the icon shrinks it: a 16-pixel icon in a 14-pixel row is asked for at 14.
    const int iconSize = std::min(systemMetric(SM_CXSMICON, dpi), room);
    const int gap = scaledPixels(2, dpi);
    RECT place = item.rcItem;
    // A combo box's field shows its entry alone, so the indent of the list's levels is dropped
    // there.
    place.left += gap + (inField ? 0 : indent);
    const int iconTop = place.top + (place.bottom - place.top - iconSize) / 2;
    drawIcon(context, icon(iconSize), place.left, iconTop, iconSize);
    place.left += iconSize + 2 * gap;
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(context, text, -1, &place,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // DrawFocusRect inverts pixels, so it comes after the fill and is drawn once; a second call
    // would erase it.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
        DrawFocusRect(context, &item.rcItem);
}

int listItemHeight(HWND control, UINT dpi)
{
    return listItemHeight(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), dpi);
}

int listItemHeight(HFONT font, UINT dpi)
{
    const HDC context = GetDC(nullptr);
    const HGDIOBJ previous = font ? SelectObject(context, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    if (previous)
        SelectObject(context, previous);
    ReleaseDC(nullptr, context);
    const int icon = systemMetric(SM_CYSMICON, dpi);
    const int text = static_cast<int>(metrics.tmHeight);
    // With text 15 and an icon 16 pixels high at 96 DPI, the entry is 16 + 2 = 18.
    return (text > icon ? text : icon) + scaledPixels(2, dpi);
}

} // namespace sorvane
