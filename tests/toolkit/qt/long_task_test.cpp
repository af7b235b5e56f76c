// Folder reads on storage that answers slowly or not at all: the window keeps repainting, takes
// no input, shows its progress and lets the user give up, over a FUSE file system of our own.
#include "runtime/dir_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/threaded_tasks.h"
#include "runtime/window.h"
#include "system/task_runner.h"
#include "tests/support/folder_access.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/slow_file_system.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "toolkit/qt/folder_list_view.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

using namespace sorvane;
using namespace std::chrono_literals;

namespace {

// The progress window while one is shown.
QWidget* progressWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("ProgressWindow") && window->isVisible())
            return window;
    }
    return nullptr;
}

// Counts the events of one type that reach a widget, its children included.
class EventCounter : public QObject
{
public:
    EventCounter(QObject& watched, QEvent::Type type) : m_type(type)
    {
        watched.installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Main over drive C, whose folder "Slow" is a mount of the slow file system; the working folder
// is C's root, so that the start-up reads do not touch the mount.
class SlowDrive
{
public:
    SlowDrive()
    {
        test::openToEveryone(source.path());
        source.makeFolder("Archive");
        source.write("one.mp3", "ID3");
        mountPoint = main.drive.makeFolder("Slow");
        try {
            slow.emplace(source.path(), mountPoint);
        } catch (const std::exception& failure) {
            reasonUnavailable = failure.what();
        }
    }

    FolderListView& folders() { return main.control<FolderListView>(QStringLiteral("Dir1")); }
    DirListBox& dir1() const { return main.main().window().dirListBox("Dir1"); }
    FileListBox& file1() const { return main.main().window().fileListBox("File1"); }
    ThreadedTasks& tasks() { return dynamic_cast<ThreadedTasks&>(main.toolkit().tasks()); }

    // Opens the mount in Dir1 with a person's double click; returns once the read has ended or
    // been given up on.
    void openSlowFolder()
    {
        const auto found = folders().model()->match(folders().model()->index(0, 0), Qt::DisplayRole,
                                                    QStringLiteral("Slow"), -1, Qt::MatchExactly);
        QVERIFY(found.size() == 1);
        const QPoint centre = folders().visualRect(found.first()).center();
        QTest::mouseClick(folders().viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(folders().viewport(), Qt::LeftButton, {}, centre);
    }

    void generate()
    {
        QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
    }

    // Runs the check in the nested loop of a coming task, once one of its requests is held. A
    // check that fails lets the mount go, so that the task ends and the failure is told.
    void whileHeld(std::function<void()> check)
    {
        m_check = std::move(check);
        m_watch.setInterval(1ms);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (slow->holding() == 0)
                return;
            m_watch.stop();
            m_check();
            if (QTest::currentTestFailed())
                slow->release();
        });
        m_watch.start();
    }

    test::TemporaryFolder source;
    test::MainUnderTest main;
    std::filesystem::path mountPoint;
    std::optional<test::SlowFileSystem> slow;
    std::string reasonUnavailable;

private:
    std::function<void()> m_check;
    QTimer m_watch;
};

} // namespace

class LongTaskTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressWindowShowsWhileAReadIsHeld();
    void shortReadShowsNoProgressWindow();
    void cancelLeavesTheControlsWhereTheyWere_data();
    void cancelLeavesTheControlsWhereTheyWere();
    void inputDuringATaskIsDropped();
    void windowRepaintsDuringATask();
    void abandonedReadLetsTheWindowClose();
    void cancelWhileALengthIsReadLeavesTheOldPlaylist();
    void stuckWriteCancelledNeverPutsThePlaylistInPlace();
    void cancelledStartUpLeavesTheWorkingFolderUnread();
};

#define MOUNT_SLOW_DRIVE(name)                                                                     \
    SlowDrive name;                                                                                \
    if (!name.slow) {                                                                              \
        if (test::SlowFileSystem::required())                                                      \
            QFAIL(name.reasonUnavailable.c_str());                                                 \
        QSKIP(name.reasonUnavailable.c_str());                                                     \
    }

#define OPEN_SLOW_DRIVE(name)                                                                      \
    MOUNT_SLOW_DRIVE(name)                                                                         \
    QVERIFY(name.main.open())

void LongTaskTest::progressWindowShowsWhileAReadIsHeld()
{
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    drive.slow->hold();
    QString title;
    QString text;
    drive.whileHeld([&] {
        QVERIFY(QTest::qWaitFor([] { return progressWindow() != nullptr; }));
        title = progressWindow()->windowTitle();
        text = progressWindow()->findChild<QLabel*>(QStringLiteral("Text"))->text();
        drive.slow->release();
    });
    drive.openSlowFolder();

    QCOMPARE(title, QStringLiteral("Reading folder"));
    QCOMPARE(text,
             QStringLiteral("Reading %1 \u2026").arg(QString::fromStdString(drive.mountPoint)));
    QCOMPARE(drive.dir1().Path(), drive.mountPoint.native());
    QCOMPARE(drive.file1().names(), std::vector<NativeString>{"one.mp3"});
    QVERIFY(!progressWindow());
}

void LongTaskTest::shortReadShowsNoProgressWindow()
{
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(1h);
    int shown = 0;
    drive.slow->hold();
    drive.whileHeld([&] {
        shown = progressWindow() ? 1 : 0;
        drive.slow->release();
    });
    drive.openSlowFolder();

    QCOMPARE(shown, 0);
    QCOMPARE(drive.dir1().Path(), drive.mountPoint.native());
}

void LongTaskTest::cancelLeavesTheControlsWhereTheyWere_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

// Cancel gives up on the read at once; the stuck read's late end changes nothing either.
void LongTaskTest::cancelLeavesTheControlsWhereTheyWere()
{
    QFETCH(QString, how);
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    const NativeString before = drive.dir1().Path();
    drive.slow->hold();
    drive.whileHeld([&] {
        QVERIFY(QTest::qWaitFor([] { return progressWindow() != nullptr; }));
        QWidget* window = progressWindow();
        if (how == QLatin1String("button"))
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Cancel")),
                              Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            window->close();
    });
    drive.openSlowFolder();

    QCOMPARE(drive.slow->holding(), 1);
    QCOMPARE(drive.dir1().Path(), before);
    QCOMPARE(drive.file1().Path(), before);
    QVERIFY(drive.main.messages.shown().empty());
    QVERIFY(!progressWindow());

    // Once the abandoned read has ended after all, its result is thrown away.
    drive.slow->release();
    QVERIFY(QTest::qWaitFor([&] { return drive.tasks().stuck() == 0; }));
    QTest::qWait(0);
    QCOMPARE(drive.dir1().Path(), before);
    QCOMPARE(drive.file1().Path(), before);
}

// A click on Close while a read runs is neither acted on nor kept for later.
void LongTaskTest::inputDuringATaskIsDropped()
{
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(1h);
    drive.slow->hold();
    drive.whileHeld([&] {
        QTest::mouseClick(&drive.main.control<QPushButton>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        QTest::keyClick(&drive.main.window(), Qt::Key_Escape);
        drive.main.window().close();
        drive.slow->release();
    });
    drive.openSlowFolder();
    QTest::qWait(0);

    QVERIFY(drive.main.main().window().isLoaded());
    QVERIFY(drive.main.window().isVisible());
    QCOMPARE(drive.dir1().Path(), drive.mountPoint.native());
}

void LongTaskTest::windowRepaintsDuringATask()
{
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(1h);
    EventCounter paints(drive.main.window(), QEvent::Paint);
    int paintedWhileHeld = 0;
    drive.slow->hold();
    drive.whileHeld([&] {
        const int before = paints.count;
        drive.main.window().update();
        QVERIFY(QTest::qWaitFor([&] { return paints.count > before; }));
        paintedWhileHeld = paints.count - before;
        drive.slow->release();
    });
    drive.openSlowFolder();

    QVERIFY(paintedWhileHeld > 0);
}

// After a Cancel the window is usable at once: it closes even while the read is still stuck.
void LongTaskTest::abandonedReadLetsTheWindowClose()
{
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    drive.slow->hold();
    drive.whileHeld([&] {
        QVERIFY(QTest::qWaitFor([] { return progressWindow() != nullptr; }));
        QTest::keyClick(progressWindow(), Qt::Key_Escape);
    });
    drive.openSlowFolder();

    QTest::mouseClick(&drive.main.control<QPushButton>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!drive.main.main().window().isLoaded());
    QCOMPARE(drive.slow->holding(), 1);
}

void pressCancel()
{
    QTest::mouseClick(progressWindow()->findChild<QPushButton*>(QStringLiteral("Cancel")),
                      Qt::LeftButton);
}

// The files of the slow folder are measured into a playlist elsewhere: the progress window
// counts them against their total, and Cancel leaves the old playlist as it was, even once the
// measuring has gone on to its end after all.
void LongTaskTest::cancelWhileALengthIsReadLeavesTheOldPlaylist()
{
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    const auto lists = drive.main.drive.makeFolder("Lists");
    drive.main.drive.write("Lists/Playme.m3u", "old.mp3\r\n");
    const test::FolderSnapshot before = test::snapshotFolder(lists);
    drive.openSlowFolder();
    drive.main.main().window().dirListBox("Dir2").setPath(lists.native());

    QString title;
    QString text;
    QString count;
    int maximum = 0;
    drive.slow->hold();
    drive.whileHeld([&] {
        QVERIFY(QTest::qWaitFor([] { return progressWindow() != nullptr; }));
        QWidget* window = progressWindow();
        title = window->windowTitle();
        text = window->findChild<QLabel*>(QStringLiteral("Text"))->text();
        // The window may show before the task has begun and told its total; the measuring is
        // held at its first file, so the count then stays at none of all.
        const auto* countLabel = window->findChild<QLabel*>(QStringLiteral("Count"));
        QVERIFY(QTest::qWaitFor([&] { return !countLabel->text().isEmpty(); }));
        count = countLabel->text();
        maximum = window->findChild<QProgressBar*>(QStringLiteral("Progress"))->maximum();
        pressCancel();
    });
    drive.generate();

    QCOMPARE(title, QStringLiteral("Writing playlist"));
    QCOMPARE(text, QStringLiteral("Writing Playme.m3u \u2026"));
    QCOMPARE(count, QStringLiteral("0 of 1 files"));
    QVERIFY(maximum > 0);
    QVERIFY(!progressWindow());
    QVERIFY(test::snapshotFolder(lists) == before);

    drive.slow->release();
    QVERIFY(QTest::qWaitFor([&] { return drive.tasks().stuck() == 0; }));
    QTest::qWait(0);
    QVERIFY(test::snapshotFolder(lists) == before);
    QVERIFY(drive.main.messages.shown().empty());
}

// The playlist goes into the slow folder, whose writes stop answering: Cancel gives up on the
// run at once, and once the write gets through after all, the run ends without putting its file
// in place and takes its temporary file away.
void LongTaskTest::stuckWriteCancelledNeverPutsThePlaylistInPlace()
{
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    drive.source.write("Playme.m3u", "old.mp3\r\n");
    const test::FolderSnapshot before = test::snapshotFolder(drive.source.path());
    drive.openSlowFolder();
    QCOMPARE(drive.main.main().window().dirListBox("Dir2").Path(), drive.mountPoint.native());

    QString title;
    drive.slow->holdWrites();
    drive.whileHeld([&] {
        QVERIFY(QTest::qWaitFor([] { return progressWindow() != nullptr; }));
        title = progressWindow()->windowTitle();
        pressCancel();
    });
    drive.generate();

    QCOMPARE(title, QStringLiteral("Writing playlist"));
    QCOMPARE(drive.slow->holding(), 1);
    QCOMPARE(test::readFile(drive.source.path() / "Playme.m3u"), std::string("old.mp3\r\n"));

    drive.slow->release();
    QVERIFY(QTest::qWaitFor([&] { return drive.tasks().stuck() == 0; }));
    QTest::qWait(0);
    const test::FolderSnapshot after = test::snapshotFolder(drive.source.path());
    QVERIFY2(after == before, test::describe(after).c_str());
    QVERIFY(drive.main.messages.shown().empty());
}

// Started in the slow folder, Main shows at once and reads it with its progress over it. Cancel
// leaves both choosers on the working folder with no subfolders and File1 unread, so that
// Generate refuses until the folder is read; once the drive answers, F5 reads it.
void LongTaskTest::cancelledStartUpLeavesTheWorkingFolderUnread()
{
    MOUNT_SLOW_DRIVE(drive);
    drive.main.volumes.setWorkingFolder(drive.mountPoint.native());
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    bool mainShown = false;
    const QWidget* owner = nullptr;
    drive.slow->hold();
    drive.whileHeld([&] {
        QVERIFY(QTest::qWaitFor([] { return progressWindow() != nullptr; }));
        mainShown = drive.main.window().isVisible();
        owner = progressWindow()->parentWidget();
        pressCancel();
    });
    QVERIFY(drive.main.open());

    QVERIFY(mainShown);
    QCOMPARE(owner, &drive.main.window());
    for (const char* name : {"Dir1", "Dir2"}) {
        const DirListBox& chooser = drive.main.main().window().dirListBox(name);
        QCOMPARE(chooser.Path(), drive.mountPoint.native());
        QVERIFY(chooser.subfolders().empty());
        const auto& view = drive.main.control<FolderListView>(QString::fromLatin1(name));
        QCOMPARE(view.count(), view.openRow() + 1);
        QCOMPARE(view.text(view.openRow()), QStringLiteral("Slow"));
    }
    QVERIFY(drive.file1().isUnread());
    QVERIFY(drive.main.messages.shown().empty());

    drive.generate();
    QCOMPARE(drive.main.messages.shown().size(), std::size_t(1));
    QCOMPARE(drive.main.messages.shown()[0].text,
             "The files of " + drive.mountPoint.string() +
                 " have not been read yet. Press F5 to read the folder afresh.");

    drive.slow->release();
    QVERIFY(QTest::qWaitFor([&] { return drive.tasks().stuck() == 0; }));
    QTest::keyClick(&drive.folders(), Qt::Key_F5);
    QVERIFY(!drive.file1().isUnread());
    QCOMPARE(drive.file1().names(), std::vector<NativeString>{"one.mp3"});
    QCOMPARE(drive.dir1().subfolders(), std::vector<NativeString>{"Archive"});
    QCOMPARE(drive.main.messages.shown().size(), std::size_t(1));
}

QTEST_MAIN(LongTaskTest)
#include "long_task_test.moc"
