#include "main_form.h"
#include "qt_toolkit.h"
#include "sorvane_version.h"

#include <QApplication>
#include <csignal>

int main(int argc, char** argv)
{
    // A file size limit then fails the write with "File too large", shown to the user, instead of
    // killing the program.
    std::signal(SIGXFSZ, SIG_IGN);

    sorvane::QtToolkit toolkit(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvane"));
    QApplication::setApplicationVersion(QString::fromLatin1(sorvane::versionText));
    sorvane::Main main(toolkit);
    main.show();
    return toolkit.run();
}
