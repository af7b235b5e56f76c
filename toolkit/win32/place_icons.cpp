/*
 * Loads folder and drive icons from the program's resources on first request and keeps them by
 * resource and size, so repeated drawing reuses one handle. The cache owns the handles: callers
 * borrow them and must not destroy them or use them after it is gone.
 */
#include "toolkit/win32/place_icons.h"

#include "resources/resource_ids.h"

namespace sorvane {

PlaceIcons::~PlaceIcons()
{
    for (const auto& [key, icon] : m_icons) {
        if (icon)
            DestroyIcon(icon);
    }
}

HICON PlaceIcons::drive(VolumeKind kind, int size)
{
    switch (kind) {
    case VolumeKind::Removable:
        return icon(SORVANE_DRIVE_REMOVABLE_ICON, size);
    case VolumeKind::Network:
        return icon(SORVANE_DRIVE_NETWORK_ICON, size);
    case VolumeKind::Fixed:
        break;
    }
    // Fixed drives come here, and so would a kind the switch does not name.
    return icon(SORVANE_DRIVE_FIXED_ICON, size);
}

HICON PlaceIcons::folder(bool open, int size)
{
    return icon(open ? SORVANE_FOLDER_OPEN_ICON : SORVANE_FOLDER_CLOSED_ICON, size);
}

HICON PlaceIcons::icon(int resource, int size)
{
    const auto key = std::make_pair(resource, size);
    if (const auto found = m_icons.find(key); found != m_icons.end())
        return found->second;
    // The nearest of the drawn sizes, stretched to the one the DPI asks for; a list without its
    // icons still lists.
    const auto loaded = static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
    // A failed load is stored as null too, so it is not tried again at every draw; drawIcon skips
    // it.
    m_icons.emplace(key, loaded);
    return loaded;
}

void drawIcon(HDC context, HICON icon, int left, int top, int size)
{
    if (icon)
        DrawIconEx(context, left, top, icon, size, size, 0, nullptr, DI_NORMAL);
}

} // namespace sorvane
