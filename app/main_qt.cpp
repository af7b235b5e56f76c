#include "app/command_line.h"
#include "app/run_main.h"
#include "sorvane_version.h"
#include "toolkit/qt/qt_toolkit.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char applicationName[] = "Sorvane";

const char* environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Why no window can be opened, when that is plain before trying: no platform was chosen and no
// display is set. Qt itself would abort with a message about its plugins.
std::optional<std::string> missingDisplay(const sorvane::CommandLine& commandLine)
{
    if (commandLine.namesPlatform || environmentValue("QT_QPA_PLATFORM") ||
        environmentValue("DISPLAY") || environmentValue("WAYLAND_DISPLAY"))
        return std::nullopt;
    return "no graphical display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
           "set).";
}

// While Qt opens the display, its messages wait; when it fails, which it reports as a fatal
// message and an abort, the user gets one line and exit code 1 instead. Once the display is
// open, the messages that waited go out as usual.
class DisplayOpening
{
public:
    DisplayOpening() : m_previous(qInstallMessageHandler(&DisplayOpening::hold)) {}
    ~DisplayOpening()
    {
        qInstallMessageHandler(m_previous);
        const std::lock_guard lock(heldLock());
        for (const Held& message : held())
            qt_message_output(message.type, QMessageLogContext(), message.text);
    }
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

private:
    struct Held
    {
        QtMsgType type;
        QString text;
    };

    static std::vector<Held>& held()
    {
        static std::vector<Held> messages;
        return messages;
    }

    // Qt may log from its own threads while the display opens.
    static std::mutex& heldLock()
    {
        static std::mutex lock;
        return lock;
    }

    static void hold(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtFatalMsg) {
            const std::lock_guard lock(heldLock());
            held().push_back({type, text});
            return;
        }
        const char* display = environmentValue("WAYLAND_DISPLAY");
        if (!display)
            display = environmentValue("DISPLAY");
        if (display)
            std::fprintf(stderr, "sorvane: cannot open the window on the display %s.\n", display);
        else
            std::fprintf(stderr, "sorvane: cannot open the window on the platform asked for.\n");
        // Qt is half set up: nothing of it may run at exit.
        std::_Exit(1);
    }

    QtMessageHandler m_previous;
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const sorvane::CommandLine commandLine = sorvane::readCommandLine(arguments);
    switch (commandLine.request) {
    case sorvane::CommandLine::Request::ShowHelp:
        std::printf("%s\n%s\n", sorvane::usageLine, sorvane::purposeSentence);
        return 0;
    case sorvane::CommandLine::Request::ShowVersion:
        std::printf("%s %s\n", applicationName, sorvane::versionText);
        return 0;
    case sorvane::CommandLine::Request::Refuse:
        std::fprintf(stderr, "sorvane: %s\n%s\n", commandLine.refusal.c_str(), sorvane::usageLine);
        return 2;
    case sorvane::CommandLine::Request::OpenWindow:
        break;
    }
    if (const auto missing = missingDisplay(commandLine)) {
        std::fprintf(stderr, "sorvane: %s\n", missing->c_str());
        return 1;
    }

    // A file size limit then fails the write with "File too large", shown to the user, instead of
    // killing the program.
    std::signal(SIGXFSZ, SIG_IGN);

    std::optional<DisplayOpening> opening(std::in_place);
    sorvane::QtToolkit toolkit(argc, argv);
    opening.reset();
    QApplication::setApplicationName(QString::fromLatin1(applicationName));
    QApplication::setApplicationVersion(QString::fromLatin1(sorvane::versionText));

    return sorvane::runMain(toolkit);
}
