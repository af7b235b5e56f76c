/*
 * Works the drive and folder choosers with mouse, keyboard and wheel, and compares what the
 * widgets show with what the runtime controls hold and with the messages recorded. The drives are
 * fakes laid over temporary folders, so a test can add one, remove one or make them all unreadable
 * between two gestures. What is set up before the window opens is what it starts with; a later
 * change shows once a gesture makes the program read again. One test loads the bare layout without
 * the program's change procedures, so as to count the runs of its own handler.
 */
#include "runtime/dir_list_box.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/window.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "toolkit/qt/folder_list_view.h"
#include "toolkit/qt/qt_window.h"
#include "ui/main_layout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace sorvane;

namespace {

// Takes the icon at the size of the program's pictures and in the same format as placePicture()
// gives, because QImages of different formats do not compare equal even when they look alike.
QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The program's 16 x 16 picture of that name in resources/places.
QImage placePicture(const QString& name)
{
    return QImage(QStringLiteral(":/sorvane/places/%1-16.png").arg(name))
        .convertToFormat(QImage::Format_ARGB32);
}

// The clicks are sent to the list's viewport, so the point has to be in the viewport's
// coordinates.
QPoint centreOfRow(const FolderListView& folders, int row)
{
    return folders.rowRect(row).center();
}

// A person's double click: the first press, then the second that Qt reports as the double click.
void doubleClickRow(FolderListView& folders, int row)
{
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, centreOfRow(folders, row));
    QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, centreOfRow(folders, row));
}

// A turn of the wheel towards the user over the widget, delivered as the window system delivers
// one, so that Qt's giving of focus by the wheel acts on it too.
void turnWheelDown(QWidget& widget)
{
    const QPointF centre = QRectF(widget.rect()).center();
    // Qt counts wheel turns in eighths of a degree: 120 is 15 degrees, one notch of a common mouse
    // wheel, and the minus sign means towards the user.
    QWheelEvent wheel(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt gives focus by the wheel for events marked as coming from the window system. sendEvent()
    // would clear that mark again, which is why notify() is called directly.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(&widget, &wheel);
}

} // namespace

class ChoosersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderListShowsTheTree();
    void clickOnlyHighlights();
    void doubleClickOpens();
    void openingUsesTheNativeName();
    void doubleClickOnTheOpenFolderReadsItAfresh_data();
    void doubleClickOnTheOpenFolderReadsItAfresh();
    void settingAValueRunsTheChangeOnceNested_data();
    void settingAValueRunsTheChangeOnceNested();
    void pickingADriveMovesTheChoosers();
    void pickingADriveReadsTheDrivesOnce();
    void nextEventReadsTheDrivesAfresh();
    void failedPickIsReportedAndSnapsBack();
    void droppingDownReadsTheDrivesAgain();
    void droppingDownKeepsTheListWhenTheDrivesCannotBeRead();
    void pickingFromTheDropDownMovesTheChooser();
    void wheelChangesTheDriveOnlyWithTheFocus_data();
    void wheelChangesTheDriveOnlyWithTheFocus();
    void driveShowsTheIconOfItsKind_data();
    void driveShowsTheIconOfItsKind();
};

// The root, then each folder of the open path one step further in with an open folder, then
// the open folder's subfolders, closed, one step further still; the open folder highlighted.
void ChoosersTest::folderListShowsTheTree()
{
    test::MainUnderTest main;
    main.drive.makeFolder("a/b/c");
    main.drive.makeFolder("a/b/d");
    // The open path comes from the working folder, so it must be set before the window is loaded.
    main.volumes.setWorkingFolder((main.drive.path() / "a" / "b").native());
    main.load();
    const auto& folders = main.control<FolderListView>(QStringLiteral("Dir1"));

    QStringList texts;
    QList<int> levels;
    for (int row = 0; row < folders.count(); ++row) {
        texts << folders.text(row);
        levels << folders.level(row);
    }
    QCOMPARE(texts, (QStringList{QString::fromStdString(main.drive.native()), "a", "b", "c", "d"}));
    QCOMPARE(levels, (QList<int>{0, 1, 2, 3, 3}));
    // Rows 0 to 2 are the root, a and b, the path down to the open folder; rows 3 and 4 are its
    // subfolders c and d.
    const QImage open = placePicture(QStringLiteral("folder-open"));
    const QImage closed = placePicture(QStringLiteral("folder-closed"));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(imageOf(folders.icon(row)), open);
    for (int row = 3; row < 5; ++row)
        QCOMPARE(imageOf(folders.icon(row)), closed);
    // The highlighted row and the open row are separate states that agree here on b, in row 2. A
    // single click moves the first without the second.
    QCOMPARE(folders.currentRow(), 2);
    QCOMPARE(folders.openRow(), 2);
}

void ChoosersTest::clickOnlyHighlights()
{
    test::MainUnderTest main;
    main.drive.makeFolder("Music");
    QVERIFY(main.open());
    auto& folders = main.control<FolderListView>(QStringLiteral("Dir1"));

    // Row 0 is the root and row 1 is Music. After the click the highlight is on Music, while the
    // folder list's path and the file list's are still at the root.
    QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, centreOfRow(folders, 1));

    QCOMPARE(folders.text(folders.currentRow()), QStringLiteral("Music"));
    QCOMPARE(main.main().window().dirListBox("Dir1").Path(), main.drive.native());
    QCOMPARE(main.main().window().fileListBox("File1").Path(), main.drive.native());
}

// A double click opens the folder, and the change procedure moves the file list there.
void ChoosersTest::doubleClickOpens()
{
    test::MainUnderTest main;
    main.drive.makeFolder("Music");
    QVERIFY(main.open());
    auto& folders = main.control<FolderListView>(QStringLiteral("Dir1"));

    doubleClickRow(folders, 1);

    const NativeString music = (main.drive.path() / "Music").native();
    QCOMPARE(main.main().window().dirListBox("Dir1").Path(), music);
    // The file list has no part in the click itself; its path shows that the change procedure ran.
    QCOMPARE(main.main().window().fileListBox("File1").Path(), music);
    QCOMPARE(folders.text(folders.openRow()), QStringLiteral("Music"));
    QCOMPARE(folders.currentRow(), folders.openRow());
}

void ChoosersTest::doubleClickOnTheOpenFolderReadsItAfresh_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::newRow("source") << "Dir1";
    QTest::newRow("target") << "Dir2";
}

// Files and folders added since are seen in File1 and in both choosers, and nothing moves.
void ChoosersTest::doubleClickOnTheOpenFolderReadsItAfresh()
{
    QFETCH(QString, chooser);
    test::MainUnderTest main;
    QVERIFY(main.open());
    // Added after the window has read the folder, so neither the file nor the folder can be seen
    // until something is read again.
    main.drive.write("new.mp3", "music");
    main.drive.makeFolder("Added");
    auto& folders = main.control<FolderListView>(chooser);

    doubleClickRow(folders, folders.openRow());

    const Window& window = main.main().window();
    QCOMPARE(window.fileListBox("File1").names(), std::vector<NativeString>{"new.mp3"});
    // Both choosers are checked whichever one was clicked. The first subfolder stands in the row
    // right below the open folder, hence openRow() + 1.
    for (const char* dir : {"Dir1", "Dir2"}) {
        QCOMPARE(window.dirListBox(dir).subfolders(), std::vector<NativeString>{"Added"});
        QCOMPARE(window.dirListBox(dir).Path(), main.drive.native());
        const auto& view = main.control<FolderListView>(QString::fromLatin1(dir));
        QCOMPARE(view.text(view.openRow() + 1), QStringLiteral("Added"));
    }
    QVERIFY(main.messages.shown().empty());
}

// A folder name that is no valid UTF-8 shows garbled, but opens by its own bytes.
void ChoosersTest::openingUsesTheNativeName()
{
    test::MainUnderTest main;
    // The byte E9 is an accented e in Latin-1. In UTF-8 it announces two more bytes that do not
    // follow, so the name cannot be turned into text and back without loss. A path rebuilt from
    // the shown text would differ from the one expected below.
    const NativeString latin1Name = "caf\xe9";
    main.drive.makeFolder(latin1Name);
    QVERIFY(main.open());
    auto& folders = main.control<FolderListView>(QStringLiteral("Dir1"));
    // The root and this folder: a name that cannot be decoded must not make the row disappear.
    QCOMPARE(folders.count(), 2);

    doubleClickRow(folders, 1);

    QCOMPARE(main.main().window().dirListBox("Dir1").Path(),
             (main.drive.path() / latin1Name).native());
    QVERIFY(main.messages.shown().empty());
}

void ChoosersTest::settingAValueRunsTheChangeOnceNested_data()
{
    QTest::addColumn<bool>("drive"); // otherwise the folder chooser
    QTest::addColumn<bool>("newValue");
    QTest::addColumn<int>("runs");
    QTest::newRow("a new folder") << false << true << 1;
    QTest::newRow("the folder it shows") << false << false << 0;
    QTest::newRow("a new drive") << true << true << 1;
    QTest::newRow("the drive it shows") << true << false << 0;
}

// The change procedure runs inside the setter, with the widget already showing the new value.
void ChoosersTest::settingAValueRunsTheChangeOnceNested()
{
    QFETCH(bool, drive);
    QFETCH(bool, newValue);
    QFETCH(int, runs);
    test::TemporaryFolder c;
    test::TemporaryFolder d;
    c.makeFolder("Music");
    // The layout is loaded directly here, without the program behind it, so the handler set below
    // is the only one counted. The volumes and messages are declared before the toolkit they are
    // handed to, and so outlive it and the window.
    test::FakeVolumes volumes;
    volumes.add(c.native(), "C");
    volumes.add(d.native(), "D");
    volumes.setWorkingFolder(c.native());
    test::RecordingMessageBox messages;
    QtToolkit toolkit(volumes, messages);
    const auto window = toolkit.loadWindow(mainLayout());
    const QWidget& widget = dynamic_cast<QtWindow&>(*window).widget();

    int ran = 0;
    // Filled by the handler alone. It stays empty when the handler does not run, which is what the
    // cases that set the value already shown expect.
    QString shownWhileRunning;
    if (drive) {
        DriveListBox& Drive1 = window->driveListBox("Drive1");
        const auto* combo = widget.findChild<QComboBox*>(QStringLiteral("Drive1"));
        Drive1.setChangeHandler([&] {
            ++ran;
            shownWhileRunning = combo->currentText();
        });
        Drive1.setDrive(newValue ? "D" : "C");
        // Setting D runs the handler, which must find D in the widget already; "C" would mean that
        // the handler ran before the widget was updated. Setting C, which is shown from the start,
        // must leave the text empty.
        QCOMPARE(shownWhileRunning, newValue ? QStringLiteral("D") : QString());
    } else {
        DirListBox& Dir1 = window->dirListBox("Dir1");
        const auto* folders = widget.findChild<FolderListView*>(QStringLiteral("Dir1"));
        Dir1.setChangeHandler([&] {
            ++ran;
            shownWhileRunning = folders->text(folders->openRow());
        });
        Dir1.setPath(newValue ? (c.path() / "Music").native() : c.native());
        QCOMPARE(shownWhileRunning, newValue ? QStringLiteral("Music") : QString());
    }
    QCOMPARE(ran, runs);
}

// Picking drive D in the source drive list takes both choosers of both sides there.
void ChoosersTest::pickingADriveMovesTheChoosers()
{
    test::MainUnderTest main;
    const auto& d = main.addDriveD();
    QVERIFY(main.open());
    auto& combo = main.control<QComboBox>(QStringLiteral("Drive1"));

    // With the list closed, Down picks the next drive at once, here D after C.
    QTest::keyClick(&combo, Qt::Key_Down);

    const Window& window = main.main().window();
    QCOMPARE(combo.currentText(), QStringLiteral("D"));
    QCOMPARE(window.driveListBox("Drive1").Drive(), "D");
    QCOMPARE(window.dirListBox("Dir1").Path(), d.native());
    QCOMPARE(window.driveListBox("Drive2").Drive(), "D");
    QCOMPARE(window.dirListBox("Dir2").Path(), d.native());
    QVERIFY(main.messages.shown().empty());
}

// The pick moves four controls, and they all see the one list of drives read for it.
void ChoosersTest::pickingADriveReadsTheDrivesOnce()
{
    test::MainUnderTest main;
    const auto& d = main.addDriveD();
    QVERIFY(main.open());
    // Opening the window reads the drives as well, so the pick is measured by the difference.
    const int readsBefore = main.volumes.reads();

    QTest::keyClick(&main.control<QComboBox>(QStringLiteral("Drive1")), Qt::Key_Down);

    // Makes sure that the change has reached the last of the linked controls. A single read would
    // prove little if the move had stopped half way.
    QCOMPARE(main.main().window().dirListBox("Dir2").Path(), d.native());
    QCOMPARE(main.volumes.reads() - readsBefore, 1);
}

// The drives read for one pick are not kept for the next: C, gone since, can no longer be picked.
void ChoosersTest::nextEventReadsTheDrivesAfresh()
{
    test::MainUnderTest main;
    main.addDriveD();
    QVERIFY(main.open());
    auto& combo = main.control<QComboBox>(QStringLiteral("Drive2"));
    QTest::keyClick(&combo, Qt::Key_Down);
    // The widget's list still offers C, since nothing has refreshed it. If the drives read for the
    // first pick were used again, going back up to C would succeed.
    main.volumes.remove("C");

    QTest::keyClick(&combo, Qt::Key_Up);

    QCOMPARE(main.messages.shown().size(), 1u);
    QCOMPARE(main.messages.shown()[0].text, "C is not a drive of this system.");
    QCOMPARE(main.main().window().driveListBox("Drive2").Drive(), "D");
}

// A drive unmounted after the list was read: one error box, and the list shows C again.
void ChoosersTest::failedPickIsReportedAndSnapsBack()
{
    test::MainUnderTest main;
    main.addDriveD();
    QVERIFY(main.open());
    auto& combo = main.control<QComboBox>(QStringLiteral("Drive1"));
    // Removed after the window has filled its lists, so D can still be picked but is no longer
    // found when the pick is carried out.
    main.volumes.remove("D");

    QTest::keyClick(&combo, Qt::Key_Down);

    QCOMPARE(main.messages.shown().size(), 1u);
    QCOMPARE(main.messages.shown()[0].title, "Sorvane");
    QCOMPARE(main.messages.shown()[0].buttons, MessageBox::Critical);
    // The widget had already moved to D when the pick failed, so it has to be set back. The widget
    // and the runtime control are both checked, as they could otherwise disagree.
    QCOMPARE(combo.currentText(), QStringLiteral("C"));
    QCOMPARE(main.main().window().driveListBox("Drive1").Drive(), "C");
    // The error ends with the message; the window stays loaded and usable.
    QVERIFY(main.main().window().isLoaded());
}

void ChoosersTest::droppingDownReadsTheDrivesAgain()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    auto& combo = main.control<QComboBox>(QStringLiteral("Drive2"));
    QCOMPARE(combo.count(), 1);
    test::TemporaryFolder stick;
    main.volumes.add(Volume{stick.native(), "STICK", VolumeKind::Removable});

    combo.showPopup();

    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.itemText(1), QStringLiteral("STICK"));
    // The list has been filled again with the new drive in it, and the selection must still be on
    // C afterwards.
    QCOMPARE(combo.currentText(), QStringLiteral("C"));
    combo.hidePopup();
}

// The list drops down as it stood, with nothing told; a pick from it is then told as it fails.
void ChoosersTest::droppingDownKeepsTheListWhenTheDrivesCannotBeRead()
{
    test::MainUnderTest main;
    main.addDriveD();
    QVERIFY(main.open());
    auto& combo = main.control<QComboBox>(QStringLiteral("Drive2"));
    // The drives stay unreadable for the rest of the test, so dropping the list down and picking
    // from it both meet the failure.
    main.volumes.setUnreadable(true);

    combo.showPopup();

    QTRY_VERIFY(combo.view()->isVisible());
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentText(), QStringLiteral("C"));
    QVERIFY(main.messages.shown().empty());
    // While the list is down the keys go to its view, not to the combo box. Down merely moves the
    // highlight to D; Return makes the pick.
    QTest::keyClick(combo.view(), Qt::Key_Down);
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QTRY_VERIFY(!combo.view()->isVisible());
    // The drop-down added no message, so this single one belongs to the pick. The chooser is then
    // back on C and its folder list has not moved.
    QCOMPARE(main.messages.shown().size(), 1u);
    QCOMPARE(main.messages.shown()[0].buttons, MessageBox::Critical);
    QCOMPARE(combo.currentText(), QStringLiteral("C"));
    QCOMPARE(main.main().window().dirListBox("Dir2").Path(), main.drive.native());
}

void ChoosersTest::pickingFromTheDropDownMovesTheChooser()
{
    test::MainUnderTest main;
    const auto& d = main.addDriveD();
    QVERIFY(main.open());
    auto& combo = main.control<QComboBox>(QStringLiteral("Drive2"));
    combo.showPopup();
    QTRY_VERIFY(combo.view()->isVisible());

    QTest::keyClick(combo.view(), Qt::Key_Down);
    QTest::keyClick(combo.view(), Qt::Key_Return);

    QTRY_VERIFY(!combo.view()->isVisible());
    QCOMPARE(combo.currentText(), QStringLiteral("D"));
    QCOMPARE(main.main().window().dirListBox("Dir2").Path(), d.native());
    // The target side moves alone. A pick in Drive1 takes Drive2 along, but not the other way
    // round.
    QCOMPARE(main.main().window().driveListBox("Drive1").Drive(), "C");
}

void ChoosersTest::wheelChangesTheDriveOnlyWithTheFocus_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("drive");
    QTest::newRow("pointer passing over") << false << "C";
    QTest::newRow("list with the focus") << true << "D";
}

// A wheel turned over a list in passing neither takes the focus nor moves anything.
void ChoosersTest::wheelChangesTheDriveOnlyWithTheFocus()
{
    QFETCH(bool, focused);
    QFETCH(QString, drive);
    test::MainUnderTest main;
    const auto& d = main.addDriveD();
    QVERIFY(main.open());
    auto& combo = main.control<QComboBox>(QStringLiteral("Drive2"));
    if (focused) {
        combo.setFocus(Qt::TabFocusReason);
        QVERIFY(combo.hasFocus());
    }

    turnWheelDown(combo);

    // Expected to be as before the turn in both rows: without the focus the wheel must not give
    // it, and with the focus it must not take it away.
    QCOMPARE(combo.hasFocus(), focused);
    QCOMPARE(combo.currentText(), drive);
    QCOMPARE(main.main().window().driveListBox("Drive2").Drive(), drive.toStdString());
    // The folder list follows the drive: it is at D's root when the wheel changed the drive and
    // still at C's when it did not.
    QCOMPARE(main.main().window().dirListBox("Dir2").Path(),
             focused ? d.native() : main.drive.native());
}

void ChoosersTest::driveShowsTheIconOfItsKind_data()
{
    QTest::addColumn<VolumeKind>("kind");
    QTest::addColumn<QString>("picture");
    QTest::newRow("fixed") << VolumeKind::Fixed << QStringLiteral("drive-fixed");
    QTest::newRow("removable") << VolumeKind::Removable << QStringLiteral("drive-removable");
    QTest::newRow("network") << VolumeKind::Network << QStringLiteral("drive-network");
}

void ChoosersTest::driveShowsTheIconOfItsKind()
{
    QFETCH(VolumeKind, kind);
    QFETCH(QString, picture);
    test::MainUnderTest main;
    test::TemporaryFolder other;
    // Added before the window is loaded, so the list holds it from the start, in row 1 after C.
    // Its name is the same in all three rows of the table, so the kind alone can make the icon
    // differ.
    main.volumes.add(Volume{other.native(), "E", kind});
    main.load();

    const auto& combo = main.control<QComboBox>(QStringLiteral("Drive1"));
    QCOMPARE(combo.itemText(1), QStringLiteral("E"));
    QCOMPARE(imageOf(combo.itemIcon(1)), placePicture(picture));
}

QTEST_MAIN(ChoosersTest)
#include "choosers_test.moc"
