#pragma once

#include "volumes.h"
#include "windows_api.h"

#include <map>
#include <utility>

namespace sorvane {

// The shell's own small icons for drives and folders, as Explorer shows them, loaded once for
// each size and destroyed with the toolkit.
class ShellIcons
{
public:
    ShellIcons() = default;
    ~ShellIcons();
    ShellIcons(const ShellIcons&) = delete;
    ShellIcons& operator=(const ShellIcons&) = delete;

    // A drive's icon, by its kind; the root is asked where the system has no stock icon.
    HICON drive(VolumeKind kind, const NativeString& root, int size);
    HICON folder(bool open, int size);

private:
    // The stock icon, or where the system gives none (Wine), the icon of the path: with the
    // attributes alone when given, otherwise of the path itself.
    HICON shellIcon(int stockId, const NativeString& path, DWORD attributes, UINT extraFlags,
                    int size);

    std::map<std::pair<int, int>, HICON> m_icons;
};

// Draws an icon of a size, if there is one, at a place.
void drawIcon(HDC context, HICON icon, int left, int top, int size);

} // namespace sorvane
