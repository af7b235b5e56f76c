// The program as sorvane runs it, started in a folder that does not answer: the start-up's read
// of it is given up on with Cancel, Main is closed, and the program ends as sorvane ends.
// usage: abandoning_program DRIVE WORKING-FOLDER, the working folder inside the drive's folder.
// Exits with 2 when the read was not left stuck, so that the test knows it tried what it meant to.
#include "tests/support/fake_volumes.h"
#include "tests/support/recording_message_box.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/qt_window.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>

using namespace sorvane;

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    QApplication application(argc, argv);
    test::FakeVolumes volumes;
    volumes.add(argv[1], "C");
    volumes.setWorkingFolder(argv[2]);
    test::RecordingMessageBox messages;
    QtToolkit toolkit(volumes, messages);
    toolkit.taskWaiter().setProgressDelay(std::chrono::milliseconds(0));

    QTimer cancel;
    cancel.setInterval(std::chrono::milliseconds(1));
    QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("ProgressWindow") && window->isVisible()) {
                cancel.stop();
                window->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
            }
        }
    });
    cancel.start();
    Main program(toolkit);
    program.show();
    if (toolkit.threadedTasks().stuck() != 1 || !messages.shown().empty())
        return 2;

    auto& window = dynamic_cast<QtWindow&>(program.window()).widget();
    QTimer::singleShot(0, &window, [&window] {
        window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    const int exitCode = toolkit.run();
    toolkit.threadedTasks().endProgram(exitCode);
    return exitCode;
}
