#include "app/run_main.h"
#include "system/start_folder.h"
#include "system/windows_api.h"
#include "toolkit/win32/win32_toolkit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // A drive without a medium, such as an empty card reader, fails its reads instead of asking
    // for a disk: on every thread, for folder reads, lengths, short names and the playlist alike.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    sorvane::leaveInstallFolder();
    sorvane::Win32Toolkit toolkit;
    return sorvane::runMain(toolkit);
}
