// Renders the program's two windows into PNG files for the documentation:
//     sorvane_screenshots OUTPUT_FOLDER
// It starts the program as main.cpp does, in a fresh working folder holding a few folders and
// MP3 files, and presses About as a user would. Run it on the offscreen platform.

#include "main_form.h"
#include "qt_toolkit.h"
#include "qt_window.h"
#include "sorvane_version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// A music folder as a user might have one: a few folders and tracks. Its path is returned, empty
// when it could not be made.
QString makeMusicFolder(const QTemporaryDir& scratch)
{
    QDir folder(scratch.path());
    if (!scratch.isValid() || !folder.mkdir(QStringLiteral("Music")) ||
        !folder.cd(QStringLiteral("Music")))
        return {};
    for (const char* name : {"Albums", "Live", "Podcasts"}) {
        if (!folder.mkdir(QString::fromLatin1(name)))
            return {};
    }
    for (const char* name : {"01 Morning Light.mp3", "02 Harbour.mp3", "03 Long Road Home.mp3"}) {
        QFile track(folder.filePath(QString::fromLatin1(name)));
        if (!track.open(QIODevice::WriteOnly) || track.write("ID3") != 3)
            return {};
    }
    return folder.path();
}

bool save(QWidget& window, const QDir& output, const QString& name)
{
    const QString path = output.filePath(name);
    if (window.grab().save(path))
        return true;
    std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sorvane_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    // Taken as it stands now, before the program moves into its working folder.
    const QDir output(QDir(QFile::decodeName(argv[1])).absolutePath());

    const QTemporaryDir scratch;
    const QString music = makeMusicFolder(scratch);
    if (music.isEmpty() || !QDir::setCurrent(music)) {
        std::fprintf(stderr, "Cannot set up a music folder to show\n");
        return 1;
    }

    sorvane::QtToolkit toolkit(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvane"));
    QApplication::setApplicationVersion(QString::fromLatin1(sorvane::versionText));
    sorvane::Main main(toolkit);
    main.show();
    QWidget& mainWindow = dynamic_cast<sorvane::QtWindow&>(main.window()).widget();
    QApplication::processEvents();
    bool saved = save(mainWindow, output, QStringLiteral("main-window.png"));

    // About runs its own modal loop; it is pictured and closed from inside that loop.
    bool aboutShown = false;
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about)
            return;
        aboutShown = true;
        QApplication::processEvents();
        saved = save(*about, output, QStringLiteral("about-window.png")) && saved;
        about->close();
    });
    mainWindow.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    if (!aboutShown)
        std::fprintf(stderr, "The About window did not open\n");
    return saved && aboutShown ? 0 : 1;
}
