// Main's icons on the real Win32 toolkit, in a test program that carries sorvane.exe's own
// resources, since the system hands a window's icon to no other process.
#include "resources/resource_ids.h"
#include "system/windows_api.h"
#include "tests/toolkit/win32/win32_main_under_test.h"

#include <gtest/gtest.h>
#include <vector>

namespace sorvane::test {
namespace {

// The pixels of an icon drawn at a size onto white.
std::vector<COLORREF> iconPixels(HICON icon, int size)
{
    const HDC screen = GetDC(nullptr);
    const HDC canvas = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    const HGDIOBJ previous = SelectObject(canvas, bitmap);
    const RECT all{0, 0, size, size};
    FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(canvas, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(GetPixel(canvas, x, y));
    SelectObject(canvas, previous);
    DeleteObject(bitmap);
    DeleteDC(canvas);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The picture of the program's icon drawn for a size, as an icon; null when Windows would have
// to make it from a picture of another size.
HICON iconPictureFor(int size)
{
    const HMODULE program = GetModuleHandleW(nullptr);
    const HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(SORVANE_ICON), RT_GROUP_ICON);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(program, group)));
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    const HRSRC picture = FindResourceW(program, MAKEINTRESOURCEW(id), RT_ICON);
    auto* bits = static_cast<BYTE*>(LockResource(LoadResource(program, picture)));
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bits);
    if (header->biSize != sizeof(BITMAPINFOHEADER) || header->biWidth != size)
        return nullptr;
    return CreateIconFromResourceEx(bits, SizeofResource(program, picture), TRUE, 0x00030000, size,
                                    size, LR_DEFAULTCOLOR);
}

SIZE iconSize(HICON icon)
{
    ICONINFO information{};
    if (!GetIconInfo(icon, &information))
        return {};
    BITMAP colour{};
    GetObjectW(information.hbmColor, sizeof colour, &colour);
    DeleteObject(information.hbmColor);
    DeleteObject(information.hbmMask);
    return {colour.bmWidth, colour.bmHeight};
}

// The title bar and the taskbar show the small icon: at 96 DPI the 16 x 16 picture drawn for it,
// not the 32 x 32 one made smaller; Alt+Tab shows the 32 x 32 one.
TEST_F(Win32Main, showsTheSixteenPixelPictureAsItsSmallIcon)
{
    const HWND main = window().handle();
    const auto small = reinterpret_cast<HICON>(SendMessageW(main, WM_GETICON, ICON_SMALL, 0));
    const auto big = reinterpret_cast<HICON>(SendMessageW(main, WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(iconSize(small).cx, 16);
    EXPECT_EQ(iconSize(big).cx, 32);

    const HICON drawn = iconPictureFor(16);
    ASSERT_NE(drawn, nullptr) << "the icon has no picture drawn at 16 x 16";
    EXPECT_EQ(iconPixels(small, 16), iconPixels(drawn, 16));
    DestroyIcon(drawn);
}

} // namespace
} // namespace sorvane::test
