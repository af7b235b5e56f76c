// Folder reads on storage that answers slowly or not at all: the window keeps repainting, takes
// no input, shows its progress and lets the user give up, over a FUSE file system of our own.
#include "runtime/dir_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/threaded_tasks.h"
#include "runtime/window.h"
#include "system/task_runner.h"
#include "tests/support/folder_access.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/gate.h"
#include "tests/support/slow_file_system.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "toolkit/qt/folder_list_view.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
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

// Types on the keyboard into the window that has the focus, as the window system hands the keys
// over: shortcuts first, then the focused control.
void type(QWindow* window, const QString& text)
{
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

// Counts the progress windows that show.
class ProgressWindowsShown : public QObject
{
public:
    ProgressWindowsShown() { QCoreApplication::instance()->installEventFilter(this); }
    ~ProgressWindowsShown() override { QCoreApplication::instance()->removeEventFilter(this); }
    ProgressWindowsShown(const ProgressWindowsShown&) = delete;
    ProgressWindowsShown& operator=(const ProgressWindowsShown&) = delete;
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show &&
            watched->objectName() == QLatin1String("ProgressWindow"))
            ++count;
        return false;
    }
};

// Presses Cancel on each progress window that shows, and counts them.
class CancelEachProgressWindow
{
public:
    CancelEachProgressWindow()
    {
        m_watch.setInterval(1ms);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            QWidget* window = progressWindow();
            if (!window || window == m_last)
                return;
            m_last = window;
            ++shown;
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Cancel")),
                              Qt::LeftButton);
        });
        m_watch.start();
    }
    int shown = 0;

private:
    QTimer m_watch;
    QPointer<QWidget> m_last;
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
    void screenReadersPressDuringATaskIsDropped();
    void windowRepaintsDuringATask();
    void abandonedReadLetsTheWindowClose();
    void cancelWhileALengthIsReadLeavesTheOldPlaylist();
    void stuckWriteCancelledNeverPutsThePlaylistInPlace();
    void cancelledStartUpLeavesTheWorkingFolderUnread();
    void keysTypedDuringTheStartUpReadAreHandledAfterIt();
    void keysBeforeTheProgressWindowAreKeptUnlessCancelled_data();
    void keysBeforeTheProgressWindowAreKeptUnlessCancelled();
    void keysBehindAReplayedF5WaitForItsReadAndGoWithItsCancel_data();
    void keysBehindAReplayedF5WaitForItsReadAndGoWithItsCancel();
    void keysLeftWhenTheNextTaskStartsWaitForItsEnd();
    void pointerIsBusyWhileATaskRuns();
    void readingAfreshIsOneTaskWithOneCancel();
    void readingAfreshCancelledOnTheTargetLeavesTheSourceAsItWas();
    void startUpReadsShowOneProgressWindow();
    void messageBoxBetweenTasksStandsAlone();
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

// A screen reader's press of Generate while the start-up read runs, outside any event, is dropped
// as a click then is: it starts no second task beside the first, and writes nothing.
void LongTaskTest::screenReadersPressDuringATaskIsDropped()
{
    MOUNT_SLOW_DRIVE(drive);
    drive.main.volumes.setWorkingFolder(drive.mountPoint.native());
    drive.main.toolkit().taskWaiter().setProgressDelay(1h);
    drive.slow->hold();
    drive.whileHeld([&] {
        QVERIFY(QTest::qWaitForWindowActive(&drive.main.window()));
        auto& button = drive.main.control<QPushButton>(QStringLiteral("Command2"));
        QAccessibleInterface* generate = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(generate && generate->actionInterface());
        generate->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press shows first and clicks as the button comes up again.
        QVERIFY(button.isDown());
        QTRY_VERIFY(!button.isDown());
        drive.slow->release();
    });
    QVERIFY(drive.main.open());
    QTest::qWait(0);

    const auto& shown = drive.main.messages.shown();
    QVERIFY2(shown.empty(), shown.empty() ? "" : shown.front().text.c_str());
    QVERIFY(!std::filesystem::exists(drive.source.path() / "Playme.m3u"));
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

// Started in the slow folder: Tabs to the name, a name and Enter typed while the first read is
// held wait for the reads, then write that playlist, as if the reads had been instant.
void LongTaskTest::keysTypedDuringTheStartUpReadAreHandledAfterIt()
{
    MOUNT_SLOW_DRIVE(drive);
    drive.main.volumes.setWorkingFolder(drive.mountPoint.native());
    drive.main.toolkit().taskWaiter().setProgressDelay(1h);
    QString nameWhileHeld;
    drive.slow->hold();
    drive.whileHeld([&] {
        QVERIFY(QTest::qWaitForWindowActive(&drive.main.window()));
        QWindow* keyboard = drive.main.window().windowHandle();
        for (int tab = 0; tab < 7; ++tab)
            QTest::keyClick(keyboard, Qt::Key_Tab);
        type(keyboard, QStringLiteral("Mine.m3u"));
        QTest::keyClick(keyboard, Qt::Key_Return);
        nameWhileHeld = drive.main.control<QLineEdit>(QStringLiteral("Text1")).text();
        drive.slow->release();
    });
    QVERIFY(drive.main.open());

    QCOMPARE(nameWhileHeld, QStringLiteral("Playme.m3u"));
    const auto playlist = drive.source.path() / "Mine.m3u";
    QVERIFY(QTest::qWaitFor([&] { return std::filesystem::exists(playlist); }));
    QCOMPARE(drive.main.control<QLineEdit>(QStringLiteral("Text1")).text(),
             QStringLiteral("Mine.m3u"));
    QCOMPARE(test::readFile(playlist), std::string("one.mp3\r\n"));
    QVERIFY(!std::filesystem::exists(drive.source.path() / "Playme.m3u"));
}

void LongTaskTest::keysBeforeTheProgressWindowAreKeptUnlessCancelled_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("name");
    QTest::newRow("read to its end") << false << QStringLiteral("Playme.m3uab");
    QTest::newRow("cancelled") << true << QStringLiteral("Playme.m3u");
}

// F5 in the name box reads the slow folder afresh. What is typed before the progress window shows
// reaches the name once the reads have ended, unless they were cancelled; what is typed at Main
// while the progress window shows never does.
void LongTaskTest::keysBeforeTheProgressWindowAreKeptUnlessCancelled()
{
    QFETCH(bool, cancelled);
    QFETCH(QString, name);
    MOUNT_SLOW_DRIVE(drive);
    drive.main.volumes.setWorkingFolder(drive.mountPoint.native());
    QVERIFY(drive.main.open());
    auto& text1 = drive.main.control<QLineEdit>(QStringLiteral("Text1"));
    text1.setFocus();
    QWindow* keyboard = drive.main.window().windowHandle();
    drive.main.toolkit().taskWaiter().setProgressDelay(1h);
    drive.slow->hold();
    drive.whileHeld([&] {
        type(keyboard, QStringLiteral("ab"));
        drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
        QVERIFY(QTest::qWaitFor([] { return progressWindow() != nullptr; }));
        type(keyboard, QStringLiteral("cd"));
        if (cancelled)
            pressCancel();
        else
            drive.slow->release();
    });
    QTest::keyClick(keyboard, Qt::Key_F5);
    QTest::qWait(0);

    QCOMPARE(text1.text(), name);
    QVERIFY(drive.main.messages.shown().empty());
}

void LongTaskTest::keysBehindAReplayedF5WaitForItsReadAndGoWithItsCancel_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("name");
    QTest::newRow("read to its end") << false << QStringLiteral("Ac");
    QTest::newRow("cancelled") << true << QStringLiteral("A");
}

// Keys kept as a task's progress window shows are handled in turn after it. One of them, F5 in
// the name box, reads the slow folder afresh behind a progress window of its own: the keys after
// it wait for that read's end, as keys typed during it would, and go with it when it is
// cancelled, never to come after a later action.
void LongTaskTest::keysBehindAReplayedF5WaitForItsReadAndGoWithItsCancel()
{
    QFETCH(bool, cancelled);
    QFETCH(QString, name);
    MOUNT_SLOW_DRIVE(drive);
    drive.main.volumes.setWorkingFolder(drive.mountPoint.native());
    QVERIFY(drive.main.open());
    auto& text1 = drive.main.control<QLineEdit>(QStringLiteral("Text1"));
    text1.setFocus();
    text1.selectAll();
    QWindow* keyboard = drive.main.window().windowHandle();
    QtTaskWaiter& waiter = drive.main.toolkit().taskWaiter();
    TaskRunner& tasks = drive.main.toolkit().tasks();
    waiter.setProgressDelay(1h);
    // F5's reads are held; the task before them waits at a gate of its own.
    drive.slow->hold();
    const auto gate = std::make_shared<test::Gate>();
    int step = 0;
    QString nameDuringF5;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (step == 0) {
            QTest::keyClick(keyboard, 'A', Qt::ShiftModifier);
            QTest::keyClick(keyboard, Qt::Key_F5);
            QTest::keyClick(keyboard, 'c');
            waiter.setProgressDelay(0ms);
            ++step;
        } else if (step == 1 && progressWindow()) {
            // The keys are kept as the window shows; this task ends, and F5's read is held.
            gate->open();
            ++step;
        } else if (step == 2 && progressWindow() && drive.slow->holding() > 0) {
            nameDuringF5 = text1.text();
            if (cancelled)
                pressCancel();
            else
                drive.slow->release();
            ++step;
        }
    });
    user.start(1ms);
    tasks.run(folderReading(drive.main.drive.path().native()),
              [gate](TaskProgress&) { gate->pass(); });
    QVERIFY(QTest::qWaitFor([&] { return step == 3; }));
    user.stop();
    // The keys left are handled one at a time.
    QTest::qWait(50);

    QCOMPARE(nameDuringF5, QStringLiteral("A"));
    QCOMPARE(text1.text(), name);
    QVERIFY(!progressWindow());
    QVERIFY(drive.main.messages.shown().empty());
    {
        const TaskRunner::Action later(tasks);
    }
    QTest::qWait(50);
    QCOMPARE(text1.text(), name);
}

// A task starts, as the next event's may, before the keys kept during the one before it have been
// handled: they wait for its end, in order, rather than reach its progress window, and replace the
// name selected before either task, both progress windows having come and gone.
void LongTaskTest::keysLeftWhenTheNextTaskStartsWaitForItsEnd()
{
    OPEN_SLOW_DRIVE(drive);
    auto& text1 = drive.main.control<QLineEdit>(QStringLiteral("Text1"));
    text1.setFocus();
    text1.selectAll();
    QWindow* keyboard = drive.main.window().windowHandle();
    QtTaskWaiter& waiter = drive.main.toolkit().taskWaiter();
    TaskRunner& tasks = drive.main.toolkit().tasks();
    const TaskDescription task = folderReading(drive.mountPoint.native());
    const auto first = std::make_shared<test::Gate>();
    const auto next = std::make_shared<test::Gate>();
    waiter.setProgressDelay(1h);
    int step = 0;
    bool nextStarted = false;
    QString nameDuringTheNext;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (step == 0) {
            type(keyboard, QStringLiteral("ab"));
            waiter.setProgressDelay(0ms);
            ++step;
        } else if (step == 1 && progressWindow()) {
            first->open();
            // The next progress window waits as long as outside tests: one shown before
            // the event loop runs again hides Main as it is being activated, and the name box,
            // which checks its focus only once that activation is handled, drops its selection.
            waiter.setProgressDelay(400ms);
            ++step;
        } else if (step == 2 && nextStarted && progressWindow()) {
            nameDuringTheNext = text1.text();
            next->open();
            ++step;
        }
    });
    user.start(1ms);
    tasks.run(task, [first](TaskProgress&) { first->pass(); });
    {
        const TaskRunner::Action action(tasks);
        nextStarted = true;
        tasks.run(task, [next](TaskProgress&) { next->pass(); });
    }
    user.stop();

    QCOMPARE(nameDuringTheNext, QStringLiteral("Playme.m3u"));
    QTRY_COMPARE(text1.text(), QStringLiteral("ab"));
}

void LongTaskTest::pointerIsBusyWhileATaskRuns()
{
    OPEN_SLOW_DRIVE(drive);
    drive.main.toolkit().taskWaiter().setProgressDelay(1h);
    std::optional<Qt::CursorShape> beforeProgress;
    std::optional<Qt::CursorShape> withProgress;
    const auto shape = []() -> std::optional<Qt::CursorShape> {
        if (const QCursor* cursor = QApplication::overrideCursor())
            return cursor->shape();
        return std::nullopt;
    };
    drive.slow->hold();
    drive.whileHeld([&] {
        beforeProgress = shape();
        drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
        QVERIFY(QTest::qWaitFor([] { return progressWindow() != nullptr; }));
        withProgress = shape();
        drive.slow->release();
    });
    drive.openSlowFolder();

    QCOMPARE(beforeProgress, std::optional(Qt::WaitCursor));
    QCOMPARE(withProgress, std::optional(Qt::BusyCursor));
    QCOMPARE(shape(), std::nullopt);
    QCOMPARE(drive.dir1().Path(), drive.mountPoint.native());
}

// F5 reads File1, Dir1 and Dir2 afresh: on a drive that stops answering, one progress window and
// one Cancel end the three, and every list stays as it was, although the folder has changed.
void LongTaskTest::readingAfreshIsOneTaskWithOneCancel()
{
    MOUNT_SLOW_DRIVE(drive);
    drive.main.volumes.setWorkingFolder(drive.mountPoint.native());
    QVERIFY(drive.main.open());
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    const auto& view = drive.main.control<FolderListView>(QStringLiteral("Dir2"));
    const int rowsBefore = view.count();
    drive.source.write("two.mp3", "ID3");
    drive.source.makeFolder("Later");
    drive.slow->hold();
    const CancelEachProgressWindow user;
    QTest::keyClick(drive.main.window().windowHandle(), Qt::Key_F5);

    QCOMPARE(user.shown, 1);
    QVERIFY(!progressWindow());
    QCOMPARE(drive.file1().names(), std::vector<NativeString>{"one.mp3"});
    QVERIFY(!drive.file1().isUnread());
    for (const char* name : {"Dir1", "Dir2"}) {
        const DirListBox& chooser = drive.main.main().window().dirListBox(name);
        QCOMPARE(chooser.Path(), drive.mountPoint.native());
        QCOMPARE(chooser.subfolders(), std::vector<NativeString>{"Archive"});
    }
    QCOMPARE(view.count(), rowsBefore);
    QVERIFY(drive.main.messages.shown().empty());
}

// F5 with the target on the slow mount and the source elsewhere: the source's reads end, the
// target's is held and cancelled. One Cancel ends the whole action, so File1 and Dir1 show what
// they showed before it too, although their folder has changed.
void LongTaskTest::readingAfreshCancelledOnTheTargetLeavesTheSourceAsItWas()
{
    MOUNT_SLOW_DRIVE(drive);
    drive.main.drive.write("root.mp3", "ID3");
    QVERIFY(drive.main.open());
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    DirListBox& dir2 = drive.main.main().window().dirListBox("Dir2");
    dir2.setPath(drive.mountPoint.native());
    // A slow read may have shown a progress window: F5 goes to Main once it is active again.
    QVERIFY(QTest::qWaitForWindowActive(&drive.main.window()));
    const auto& view = drive.main.control<FolderListView>(QStringLiteral("Dir1"));
    const int rowsBefore = view.count();
    drive.main.drive.write("later.mp3", "ID3");
    drive.main.drive.makeFolder("Later");
    drive.slow->hold();
    const CancelEachProgressWindow user;
    QTest::keyClick(drive.main.window().windowHandle(), Qt::Key_F5);

    QCOMPARE(user.shown, 1);
    QVERIFY(!progressWindow());
    QCOMPARE(drive.file1().names(), std::vector<NativeString>{"root.mp3"});
    QVERIFY(!drive.file1().isUnread());
    QCOMPARE(drive.dir1().subfolders(), std::vector<NativeString>{"Slow"});
    QCOMPARE(view.count(), rowsBefore);
    QCOMPARE(dir2.Path(), drive.mountPoint.native());
    QCOMPARE(dir2.subfolders(), std::vector<NativeString>{"Archive"});
    QVERIFY(drive.main.messages.shown().empty());
}

// Each of the start-up's three reads of a slow folder outlasts the in-place wait: one progress
// window stays up from the first to the last, and goes with them.
void LongTaskTest::startUpReadsShowOneProgressWindow()
{
    MOUNT_SLOW_DRIVE(drive);
    drive.main.volumes.setWorkingFolder(drive.mountPoint.native());
    drive.main.toolkit().taskWaiter().setProgressDelay(0ms);
    drive.slow->setDelay(30ms);
    ProgressWindowsShown shown;
    QVERIFY(drive.main.open());

    QCOMPARE(shown.count, 1);
    QVERIFY(!progressWindow());
    QCOMPARE(drive.file1().names(), std::vector<NativeString>{"one.mp3"});
}

// A question asked between two tasks of one action, as Generate asks it, shows alone: the
// progress window and the busy pointer go first.
void LongTaskTest::messageBoxBetweenTasksStandsAlone()
{
    OPEN_SLOW_DRIVE(drive);
    QtTaskWaiter& waiter = drive.main.toolkit().taskWaiter();
    TaskRunner& tasks = drive.main.toolkit().tasks();
    const auto gate = std::make_shared<test::Gate>();
    const TaskDescription task = folderReading(drive.mountPoint.native());
    bool progressWithTheBox = true;
    bool busyWithTheBox = true;
    {
        const TaskRunner::Action action(tasks);
        waiter.setProgressDelay(0ms);
        QTimer opener;
        QObject::connect(&opener, &QTimer::timeout, [&] {
            if (progressWindow())
                gate->open();
        });
        opener.start(1ms);
        tasks.run(task, [gate](TaskProgress&) { gate->pass(); });
        opener.stop();

        QMessageBox question(QMessageBox::Question, QStringLiteral("Sorvane"),
                             QStringLiteral("Replace it?"), QMessageBox::Yes | QMessageBox::No);
        // Looked at once the box's loop has run a while.
        QTimer::singleShot(10ms, &question, [&] {
            progressWithTheBox = progressWindow() != nullptr;
            busyWithTheBox = QApplication::overrideCursor() != nullptr;
            question.done(QMessageBox::Yes);
        });
        question.exec();
    }

    QVERIFY(!progressWithTheBox);
    QVERIFY(!busyWithTheBox);
}

QTEST_MAIN(LongTaskTest)
#include "long_task_test.moc"
