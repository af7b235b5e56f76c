#include "runtime/window.h"
#include "tests/support/slow_file_system.h"
#include "tests/support/temporary_folder.h"
#include "tests/toolkit/qt/main_under_test.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace sorvane;
using namespace std::chrono_literals;

namespace {

// A program started with these arguments, in this process's environment.
class ChildProgram
{
public:
    explicit ChildProgram(std::vector<std::string> arguments) : m_arguments(std::move(arguments))
    {
        std::vector<char*> argv;
        for (std::string& argument : m_arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~ChildProgram()
    {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            reap();
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Whether the program has ended within the time: it has exited, or its main thread has,
    // leaving behind only threads that the kernel holds until their storage answers, which it
    // then lets go.
    bool endsWithin(std::chrono::seconds patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = status;
                return true;
            }
            if (state() == 'Z')
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Waits for the program's end; its exit code, or -1 when a signal ended it.
    int exitCode()
    {
        reap();
        return WIFEXITED(*m_status) ? WEXITSTATUS(*m_status) : -1;
    }

private:
    // The state of the program's main thread: R, S, D, Z ...
    char state() const
    {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto end = text.rfind(')');
        return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
    }

    void reap()
    {
        int status = 0;
        while (!m_status) {
            if (::waitpid(m_pid, &status, 0) == m_pid)
                m_status = status;
            else if (errno != EINTR)
                m_status = -1;
        }
    }

    std::vector<std::string> m_arguments;
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

} // namespace

class ProgramEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closingMainEndsTheProgram_data();
    void closingMainEndsTheProgram();
    void closingMainAfterAStuckTaskWasAbandonedEndsTheProgramAtOnce();
};

void ProgramEndTest::closingMainEndsTheProgram_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Close pressed") << "Close";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close box";
}

// Main is the last window: once it is unloaded, the toolkit's event loop returns.
void ProgramEndTest::closingMainEndsTheProgram()
{
    QFETCH(QString, way);
    test::MainUnderTest main;
    QVERIFY(main.open());
    QTimer::singleShot(0, &main.window(), [&] {
        if (way == "Close")
            QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        else if (way == "Esc")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            main.window().close();
    });
    // A program that does not end fails here rather than hanging the test run.
    QTimer::singleShot(10000, qApp, [] { std::abort(); });

    QCOMPARE(main.toolkit().run(), 0);
    QVERIFY(!main.main().window().isLoaded());
}

// The start-up's read of a folder on a drive that never answers is given up on and Main closed:
// the program ends then, without waiting for the stuck read.
void ProgramEndTest::closingMainAfterAStuckTaskWasAbandonedEndsTheProgramAtOnce()
{
    const test::TemporaryFolder drive;
    const test::TemporaryFolder source;
    const auto mountPoint = drive.makeFolder("Slow");
    std::optional<test::SlowFileSystem> slow;
    try {
        slow.emplace(source.path(), mountPoint);
    } catch (const std::exception& failure) {
        if (test::SlowFileSystem::required())
            QFAIL(failure.what());
        QSKIP(failure.what());
    }
    slow->hold();
    ChildProgram program({ABANDONING_PROGRAM, drive.path().string(), mountPoint.string()});

    const bool ended = program.endsWithin(60s);
    const int holding = slow->holding();
    slow->release();
    QVERIFY2(ended, "the program still runs a minute after Main was closed");
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(holding > 0);
}

QTEST_MAIN(ProgramEndTest)
#include "program_end_test.moc"
