#include "main_form.h"
#include "message_box.h"
#include "qt_toolkit.h"
#include "sorvane_version.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char** argv)
{
    // A file size limit then fails the write with "File too large", shown to the user, instead of
    // killing the program.
    std::signal(SIGXFSZ, SIG_IGN);

    sorvane::QtToolkit toolkit(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvane"));
    QApplication::setApplicationVersion(QString::fromLatin1(sorvane::versionText));

    // Loading reads the drives and the working folder; if that fails the user still hears why.
    std::unique_ptr<sorvane::Main> main;
    try {
        main = std::make_unique<sorvane::Main>(toolkit);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sorvane: %s\n", failure.what());
        toolkit.messageBox().show(failure.what(), sorvane::MessageBox::Critical, "Sorvane");
        return 1;
    }
    main->show();
    return toolkit.run();
}
