#pragma once

#include "system/message_box.h"
#include "ui/main_form.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace sorvane {

// Loads Main on the toolkit and runs the program until Main closes; the program's exit code.
// Loading reads the drives and the working folder: if that fails, the user still hears why, in a
// box and on the standard error where there is one. A task abandoned on a dead drive may never
// come back, so the program does not wait for it at the end.
template <typename StartedToolkit> int runMain(StartedToolkit& toolkit)
{
    std::unique_ptr<Main> main;
    try {
        main = std::make_unique<Main>(toolkit);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sorvane: %s\n", failure.what());
        toolkit.messageBox().show(failure.what(), MessageBox::Critical, "Sorvane");
        return 1;
    }
    main->show();
    const int exitCode = toolkit.run();
    toolkit.threadedTasks().endProgram(exitCode);
    return exitCode;
}

} // namespace sorvane
