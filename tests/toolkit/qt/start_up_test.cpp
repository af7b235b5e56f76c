// Main on Qt widgets over the system's real drives, one of them a network drive that does not
// answer: Main shows and takes input all the same. Each case runs in a child with mounts of its
// own, so that the drive is seen by nobody else.
#include "runtime/window.h"
#include "system/volumes_linux.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/slow_file_system.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/qt_window.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace sorvane::test {
namespace {

constexpr char skipped[] = "skipped: ";
constexpr int patience = 60000; // milliseconds for Main to show and answer

// Main started in the working folder beside the drive: what it showed.
std::string showMain(const std::filesystem::path& working)
{
    if (::chdir(working.c_str()) != 0)
        return "cannot enter the working folder";
    int argc = 1;
    char name[] = "start_up_test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    LinuxVolumes volumes;
    RecordingMessageBox messages;
    QtToolkit toolkit(volumes, messages);
    Main main(toolkit);
    main.show();
    QWidget& window = dynamic_cast<QtWindow&>(main.window()).widget();
    if (!QTest::qWaitForWindowActive(&window))
        return "Main did not become active";
    const auto* drive1 = window.findChild<QComboBox*>(QStringLiteral("Drive1"));
    if (drive1->findText(QStringLiteral("/mnt/held")) < 0)
        return "the held drive is not listed as it is: " +
               drive1->itemText(drive1->count() - 1).toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (readFile(working / "Playme.m3u") != "a.mp3\r\n")
        return "Enter wrote no playlist";
    return "shown";
}

// Main started in a folder of the root file system beside a drive mounted under /mnt whose every
// request is held; what was seen, or why it could not be tried. Main runs in a process of its
// own, so that one held by the drive is seen to be, and let go.
std::string startBesideAHeldDrive()
{
    enterPrivateNamespaces(CLONE_NEWNS);
    mountPrivateTmpfs("/mnt", "mode=0755");
    const std::filesystem::path mountPoint = "/mnt/held";
    std::filesystem::create_directory(mountPoint);
    const TemporaryFolder source;
    std::optional<SlowFileSystem> held;
    try {
        held.emplace(source.path(), mountPoint, "sshfs");
    } catch (const std::exception& failure) {
        return skipped + std::string(failure.what());
    }
    held->hold();
    const TemporaryFolder working;
    working.write("a.mp3", "first");

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return "no pipe";
    const pid_t program = ::fork();
    if (program == 0) {
        const std::string seen = showMain(working.path());
        if (::write(report[1], seen.data(), seen.size()) < 0)
            ::_exit(1);
        ::_exit(0);
    }
    ::close(report[1]);
    pollfd answer{report[0], POLLIN, 0};
    std::string seen;
    if (::poll(&answer, 1, patience) == 1) {
        char buffer[512];
        ssize_t got;
        while ((got = ::read(report[0], buffer, sizeof buffer)) > 0)
            seen.append(buffer, static_cast<std::size_t>(got));
    } else {
        seen = "Main did not show while the drive was held";
        held->release();
        ::kill(program, SIGKILL);
    }
    ::close(report[0]);
    ::waitpid(program, nullptr, 0);
    return seen;
}

TEST(StartUp, mainShowsAndTakesInputBesideADriveThatDoesNotAnswer)
{
    const std::string seen = runInChild(startBesideAHeldDrive);
    if (seen.starts_with(skipped)) {
        if (SlowFileSystem::required())
            FAIL() << seen;
        GTEST_SKIP() << seen;
    }
    EXPECT_EQ(seen, "shown");
}

} // namespace
} // namespace sorvane::test
