/*
 * Serves the shell's small icons from a cache that owns the handles, so callers must not destroy
 * them. Drive and folder requests share one lookup, which tries the cache, then the stock icon,
 * then the path's icon, and scales what it finds.
 */
#include "shell_icons.h"

namespace sorvane {

ShellIcons::~ShellIcons()
{
    for (const auto& [key, icon] : m_icons) {
        if (icon)
            DestroyIcon(icon);
    }
}

HICON ShellIcons::drive(VolumeKind kind, const NativeString& root, int size)
{
    switch (kind) {
    case VolumeKind::Removable:
        return shellIcon(SIID_DRIVEREMOVE, root, 0, 0, size);
    case VolumeKind::Network:
        return shellIcon(SIID_DRIVENET, root, 0, 0, size);
    case VolumeKind::Fixed:
        break;
    }
    return shellIcon(SIID_DRIVEFIXED, root, 0, 0, size);
}

HICON ShellIcons::folder(bool open, int size)
{
    // No folder of this name need exist: the nonzero attributes make the fallback go by them
    // alone.
    return shellIcon(open ? SIID_FOLDEROPEN : SIID_FOLDER, L"folder", FILE_ATTRIBUTE_DIRECTORY,
                     open ? SHGFI_OPENICON : 0, size);
}

HICON ShellIcons::shellIcon(int stockId, const NativeString& path, DWORD attributes,
                            UINT extraFlags, int size)
{
    // The path is no part of the key, so at size 16 all drives of one kind share one icon.
    const auto key = std::make_pair(stockId, size);
    if (const auto found = m_icons.find(key); found != m_icons.end())
        return found->second;
    HICON small = nullptr;
    SHSTOCKICONINFO stock{};
    stock.cbSize = sizeof stock;
    if (SUCCEEDED(SHGetStockIconInfo(static_cast<SHSTOCKICONID>(stockId),
                                     SHGSI_ICON | SHGSI_SMALLICON, &stock)))
        small = stock.hIcon;
    if (!small) {
        SHFILEINFOW file{};
        const UINT flags =
            SHGFI_ICON | SHGFI_SMALLICON | extraFlags | (attributes ? SHGFI_USEFILEATTRIBUTES : 0);
        if (SHGetFileInfoW(path.c_str(), attributes, &file, sizeof file, flags))
            small = file.hIcon;
    }
    // Stretched to the size the DPI asks for; a list without its icons still lists.
    HICON icon = nullptr;
    if (small) {
        icon = static_cast<HICON>(CopyImage(small, IMAGE_ICON, size, size, 0));
        // The copy is an icon of its own, so the original goes whether or not copying succeeded.
        DestroyIcon(small);
    }
    // A null result is kept too, so a failed lookup is not repeated for that size.
    m_icons.emplace(key, icon);
    return icon;
}

void drawIcon(HDC context, HICON icon, int left, int top, int size)
{
    if (icon)
        DrawIconEx(context, left, top, icon, size, size, 0, nullptr, DI_NORMAL);
}

} // namespace sorvane
