/*
 * Checks which files of the working folder the file list takes in, and in what order, once Main
 * has loaded. Each row of the data slot gives the entries to create and the names expected from
 * them. A last test covers a working folder that can't be read, and the list's recovery when it is
 * given one that can.
 */
#include "runtime/file_list_box.h"
#include "runtime/window.h"
#include "tests/toolkit/qt/main_under_test.h"

#include <QTest>

using namespace sorvane;

class FileListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileListHoldsTheCandidateFiles_data();
    void fileListHoldsTheCandidateFiles();
    void mainOpensInAWorkingFolderThatCannotBeRead();
};

void FileListTest::fileListHoldsTheCandidateFiles_data()
{
    QTest::addColumn<QStringList>("files"); // a name ending in "/" is a folder
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("pattern without regard to case")
        << QStringList{"a.MP3", "b.mp3", "c.Mp3", "d.txt", "e.mp3.bak"}
        << QStringList{"a.MP3", "b.mp3", "c.Mp3"};
    QTest::newRow("hidden files left out")
        << QStringList{".hidden.mp3", "shown.mp3"} << QStringList{"shown.mp3"};
    // Digits compare as numbers and case is ignored, so 1, 2, 10. A plain character comparison
    // would give "Track 1", "Track 10", "track 2".
    QTest::newRow("natural order") << QStringList{"Track 10.mp3", "track 2.mp3", "Track 1.mp3"}
                                   << QStringList{"Track 1.mp3", "track 2.mp3", "Track 10.mp3"};
    // A playlist holds one name per line, so this name would read as two entries.
    QTest::newRow("a name with a line break left out")
        << QStringList{"two\nlines.mp3", "one.mp3"} << QStringList{"one.mp3"};
    // The folder's name matches the pattern, so the name alone can't rule it out.
    QTest::newRow("folders left out")
        << QStringList{"album.mp3/", "song.mp3"} << QStringList{"song.mp3"};
}

// File1 reads the working folder as Main loads, with its pattern "*.mp3".
void FileListTest::fileListHoldsTheCandidateFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    test::MainUnderTest main;
    // The closing "/" is cut off before the folder is made: "album.mp3/" becomes a folder named
    // "album.mp3".
    for (const QString& file : files) {
        if (file.endsWith('/'))
            main.drive.makeFolder(file.chopped(1).toStdString());
        else
            main.drive.write(file.toStdString(), "music");
    }
    // The files must exist by now, since nothing later in the test makes the list read again.
    main.load();

    const FileListBox& File1 = main.main().window().fileListBox("File1");
    QCOMPARE(File1.Pattern(), "*.mp3");
    QStringList names;
    for (std::size_t index = 0; index < File1.ListCount(); ++index)
        names << QString::fromStdString(File1.List(index));
    QCOMPARE(names, listed);
}

// The window opens with an unread list that keeps its pattern for the next folder it reads.
void FileListTest::mainOpensInAWorkingFolderThatCannotBeRead()
{
    test::MainUnderTest main;
    main.drive.write("song.mp3", "music");
    main.drive.write("notes.txt", "words");
    // No folder of this name was made under the drive, so reading it fails.
    main.volumes.setWorkingFolder((main.drive.path() / "removed").native());
    main.load();

    FileListBox& File1 = main.main().window().fileListBox("File1");
    QVERIFY(File1.isUnread());
    QCOMPARE(File1.ListCount(), 0u);
    QCOMPARE(File1.Pattern(), "*.mp3");
    // Setting the path is enough to read the folder; notes.txt stays out because the pattern
    // outlived the failed read.
    File1.setPath(main.drive.native());
    QCOMPARE(File1.names(), std::vector<NativeString>{"song.mp3"});
}

QTEST_MAIN(FileListTest)
#include "file_list_test.moc"
