// What a person sees after working the choosers with mouse and keyboard: every linked control
// in step, and Generate writing the playlist that the controls show.
#include "runtime/dir_list_box.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/window.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "toolkit/qt/folder_list_view.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace sorvane;

namespace {

enum class Gesture { PickSecondDriveInDrive1, OpenFolderInDir1, OpenFolderInDir2 };

// Where each control ends, as folders relative to the drive C ("" is its root), or "d:" for the
// root of drive D.
struct EndState
{
    // drive1 and drive2 hold the drive's name as the chooser shows it, "C" or "D"; the other three
    // hold folders in the notation above.
    QString drive1, dir1, drive2, dir2, file1;
};

// Finds the row by its exact text. The -1 asks for all matches, so that two folders of the same
// name fail the check just as none does, instead of the first one being clicked by chance. The
// second press is sent as a double click, which is how Qt reports it.
void doubleClickFolder(FolderListView& folders, const QString& name)
{
    const auto found = folders.model()->match(folders.model()->index(0, 0), Qt::DisplayRole, name,
                                              -1, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    const QPoint centre = folders.visualRect(found.first()).center();
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Gesture)

class ChooserCascadeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gestureKeepsTheControlsInStepAndGenerateFollows_data();
    void gestureKeepsTheControlsInStepAndGenerateFollows();
};

void ChooserCascadeTest::gestureKeepsTheControlsInStepAndGenerateFollows_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<EndState>("end");
    QTest::addColumn<QString>("playlistFolder");
    QTest::addColumn<QString>("playlist"); // "{C}" and "{D}" stand for the drives' roots

    QTest::newRow("a new source drive takes everything along")
        << Gesture::PickSecondDriveInDrive1 << EndState{"D", "d:", "D", "d:", "d:"} << "d:"
        << "on d.mp3\r\n";
    QTest::newRow("a source folder brings the target along")
        << Gesture::OpenFolderInDir1 << EndState{"C", "Albums", "C", "Albums", "Albums"} << "Albums"
        << "in album.mp3\r\n";
    // The source stays at C's root while the playlist goes to Albums, so the song is written with
    // its full path. In the two rows above, the playlist lies in the same folder as its song and
    // the bare name is enough.
    QTest::newRow("a target folder moves nothing else")
        << Gesture::OpenFolderInDir2 << EndState{"C", "", "C", "Albums", ""} << "Albums"
        << "{C}/at root.mp3\r\n";
}

void ChooserCascadeTest::gestureKeepsTheControlsInStepAndGenerateFollows()
{
    QFETCH(Gesture, gesture);
    QFETCH(EndState, end);
    QFETCH(QString, playlistFolder);
    QFETCH(QString, playlist);

    test::MainUnderTest main;
    const auto& d = main.addDriveD();
    // Each of the three folders holds a song of a different name, so the playlist's text alone
    // tells which folder the file list was showing.
    main.drive.write("at root.mp3", "1");
    main.drive.write("Albums/in album.mp3", "2");
    d.write("on d.mp3", "3");
    QVERIFY(main.open());

    switch (gesture) {
    case Gesture::PickSecondDriveInDrive1:
        QTest::keyClick(&main.control<QComboBox>(QStringLiteral("Drive1")), Qt::Key_Down);
        break;
    case Gesture::OpenFolderInDir1:
        doubleClickFolder(main.control<FolderListView>(QStringLiteral("Dir1")),
                          QStringLiteral("Albums"));
        break;
    case Gesture::OpenFolderInDir2:
        doubleClickFolder(main.control<FolderListView>(QStringLiteral("Dir2")),
                          QStringLiteral("Albums"));
        break;
    }

    const auto folder = [&](const QString& relative) -> NativeString {
        if (relative == QStringLiteral("d:"))
            return d.native();
        // Handled apart from the other folders, because appending an empty path to the root would
        // add a trailing separator and the comparison with the control's path would fail.
        if (relative.isEmpty())
            return main.drive.native();
        return (main.drive.path() / relative.toStdString()).native();
    };
    const Window& window = main.main().window();
    QCOMPARE(window.driveListBox("Drive1").Drive(), end.drive1.toStdString());
    QCOMPARE(window.dirListBox("Dir1").Path(), folder(end.dir1));
    QCOMPARE(window.driveListBox("Drive2").Drive(), end.drive2.toStdString());
    QCOMPARE(window.dirListBox("Dir2").Path(), folder(end.dir2));
    QCOMPARE(window.fileListBox("File1").Path(), folder(end.file1));
    // The lines above ask the runtime controls; this one asks the widget. In the first gesture
    // Drive2 is moved by the program and not by the user, so its widget has to be brought along.
    QCOMPARE(main.control<QComboBox>(QStringLiteral("Drive2")).currentText(), end.drive2);

    QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);

    // The messages are kept from the start of the test, so a single one also means that the
    // gesture itself raised no error.
    QCOMPARE(main.messages.shown().size(), 1u);
    QCOMPARE(main.messages.shown()[0].text, "Playlist generated.");
    const std::string expected =
        playlist.replace(QStringLiteral("{C}"), QString::fromStdString(main.drive.native()))
            .toStdString();
    // Compares the file as a whole, so a further entry or another line ending than "\r\n" would
    // fail.
    QCOMPARE(test::readFile(std::filesystem::path(folder(playlistFolder)) / "Playme.m3u"),
             expected);
}

QTEST_MAIN(ChooserCascadeTest)
#include "chooser_cascade_test.moc"
