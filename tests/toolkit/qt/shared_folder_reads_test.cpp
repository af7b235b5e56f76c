// One read of a folder serves every list of Main that shows it, counted at the FUSE file system
// of our own: at start, as a folder is opened, and as F5 reads afresh.
#include "runtime/dir_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/window.h"
#include "tests/support/folder_access.h"
#include "tests/support/slow_file_system.h"
#include "tests/toolkit/qt/main_under_test.h"

#include <QTest>
#include <optional>
#include <vector>

using namespace sorvane;

namespace {

// Main started in a folder of the FUSE mount, "music", which holds "Archive", "Disc 1" (with
// a.mp3) and b.mp3.
class MusicOnTheMount
{
public:
    // Fills the source folder before mounting it, so none of this set-up passes through the mount
    // or counts as a folder open. A failed mount is kept as a reason, because a constructor cannot
    // skip or fail the test on its caller's behalf.
    MusicOnTheMount()
    {
        test::openToEveryone(source.path());
        source.makeFolder("Archive");
        source.makeFolder("Disc 1");
        source.write("Disc 1/a.mp3", "ID3");
        source.write("b.mp3", "ID3");
        mountPoint = main.drive.makeFolder("music");
        try {
            slow.emplace(source.path(), mountPoint);
        } catch (const std::exception& failure) {
            reasonUnavailable = failure.what();
        }
        // Set before any test calls main.open(), so that it is in place when the start-up reads
        // it.
        main.volumes.setWorkingFolder(mountPoint.native());
    }

    const DirListBox& dir(const char* name) const { return main.main().window().dirListBox(name); }
    const FileListBox& file1() const { return main.main().window().fileListBox("File1"); }
    QWidget& dir1() { return main.control<QWidget>(QStringLiteral("Dir1")); }

    // Members are destroyed in reverse order, so slow goes while main, whose drive holds the mount
    // point, and source still exist.
    test::TemporaryFolder source;
    test::MainUnderTest main;
    std::filesystem::path mountPoint;
    std::optional<test::SlowFileSystem> slow;
    std::string reasonUnavailable;
};

using Names = std::vector<NativeString>;

} // namespace

class SharedFolderReadsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpReadsTheWorkingFolderOnce();
    void openingAFolderReadsItOnceForEveryListOnIt();
    void readingAfreshReadsOnceAndSeesWhatChanged();
};

// A macro and not a function, since QFAIL and QSKIP return from the function they stand in, which
// has to be the test itself. The fixture is declared in the test's own scope and so lasts until
// the test ends.
#define MOUNT_MUSIC(name)                                                                          \
    MusicOnTheMount name;                                                                          \
    if (!name.slow) {                                                                              \
        if (test::SlowFileSystem::required())                                                      \
            QFAIL(name.reasonUnavailable.c_str());                                                 \
        QSKIP(name.reasonUnavailable.c_str());                                                     \
    }

void SharedFolderReadsTest::startUpReadsTheWorkingFolderOnce()
{
    MOUNT_MUSIC(music);
    QVERIFY(music.main.open());
    QCOMPARE(music.slow->folderOpens(), 1L);
    // The parentheses keep the preprocessor from taking the comma between the names for one
    // between QCOMPARE's arguments.
    for (const char* name : {"Dir1", "Dir2"})
        QCOMPARE(music.dir(name).subfolders(), (Names{"Archive", "Disc 1"}));
    QCOMPARE(music.file1().names(), Names{"b.mp3"});
}

// Dir1_Change moves File1 and, on the same drive, Dir2 onto the folder Dir1 opened.
void SharedFolderReadsTest::openingAFolderReadsItOnceForEveryListOnIt()
{
    MOUNT_MUSIC(music);
    QVERIFY(music.main.open());
    // The start-up's read is already counted, so only the difference is compared: 1 before and 2
    // after the key presses gives 1.
    const long before = music.slow->folderOpens();
    music.dir1().setFocus();
    // Archive is listed ahead of Disc 1, so it takes the second Down to reach the folder that
    // Return opens.
    QTest::keyClick(&music.dir1(), Qt::Key_Down);
    QTest::keyClick(&music.dir1(), Qt::Key_Down);
    QTest::keyClick(&music.dir1(), Qt::Key_Return);

    const NativeString disc = (music.mountPoint / "Disc 1").native();
    QCOMPARE(music.dir("Dir1").Path(), disc);
    QCOMPARE(music.dir("Dir2").Path(), disc);
    QCOMPARE(music.file1().names(), Names{"a.mp3"});
    QCOMPARE(music.slow->folderOpens() - before, 1L);
}

void SharedFolderReadsTest::readingAfreshReadsOnceAndSeesWhatChanged()
{
    MOUNT_MUSIC(music);
    QVERIFY(music.main.open());
    // Both are made in the folder behind the mount, which adds no folder opens of its own.
    music.source.write("c.mp3", "ID3");
    music.source.makeFolder("Live");
    const long before = music.slow->folderOpens();
    music.dir1().setFocus();
    QTest::keyClick(&music.dir1(), Qt::Key_F5);

    QCOMPARE(music.file1().names(), (Names{"b.mp3", "c.mp3"}));
    for (const char* name : {"Dir1", "Dir2"})
        QCOMPARE(music.dir(name).subfolders(), (Names{"Archive", "Disc 1", "Live"}));
    // Three lists were brought up to date; a read for each would make this 3.
    QCOMPARE(music.slow->folderOpens() - before, 1L);
}

QTEST_MAIN(SharedFolderReadsTest)
#include "shared_folder_reads_test.moc"
