#pragma once

#include "system/volumes.h"
#include "system/windows_api.h"

#include <map>
#include <utility>

namespace sorvane {

// The program's own small icons for drives and folders, from its resources: the same pictures as
// on Linux, and no shell to load for them (under Wine, loading the shell and building its icon
// list took a quarter of the program's start-up). Loaded once for each size, destroyed with the
// toolkit.
class PlaceIcons
{
public:
    PlaceIcons() = default;
    ~PlaceIcons();
    PlaceIcons(const PlaceIcons&) = delete;
    PlaceIcons& operator=(const PlaceIcons&) = delete;

    HICON drive(VolumeKind kind, int size);
    HICON folder(bool open, int size);

private:
    HICON icon(int resource, int size);

    std::map<std::pair<int, int>, HICON> m_icons;
};

// Draws an icon of a size, if there is one, at a place.
void drawIcon(HDC context, HICON icon, int left, int top, int size);

} // namespace sorvane
