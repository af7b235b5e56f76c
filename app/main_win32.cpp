#include "system/message_box.h"
#include "system/windows_api.h"
#include "toolkit/win32/win32_toolkit.h"
#include "ui/main_form.h"

#include <exception>
#include <memory>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // A drive without a medium, such as an empty card reader, fails its reads instead of asking
    // for a disk: on every thread, for folder reads, lengths, short names and the playlist alike.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    sorvane::Win32Toolkit toolkit;

    // Loading reads the drives and the working folder; if that fails the user still hears why.
    std::unique_ptr<sorvane::Main> main;
    try {
        main = std::make_unique<sorvane::Main>(toolkit);
    } catch (const std::exception& failure) {
        toolkit.messageBox().show(failure.what(), sorvane::MessageBox::Critical, "Sorvane");
        return 1;
    }
    main->show();
    const int exitCode = toolkit.run();
    // A task abandoned on a dead drive may never come back: the program does not wait for it.
    toolkit.threadedTasks().endProgram(exitCode);
    return exitCode;
}
