#include "main_form.h"
#include "message_box.h"
#include "win32_toolkit.h"
#include "windows_api.h"

#include <exception>
#include <memory>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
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
    return toolkit.run();
}
