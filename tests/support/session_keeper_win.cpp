// Keeps Wine's desktop up for the whole test session. Without a window of some program, Wine ends
// its desktop and starts it again for the next program that opens one, which costs each such test
// a second and may leave the keyboard's focus nowhere for the test that follows. The window is
// never shown, so it takes no focus; the session's end ends the program.

#include "system/windows_api.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"SorvaneTestSessionKeeper";
    RegisterClassExW(&windowClass);
    CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                    instance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
