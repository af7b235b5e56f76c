/*
 * Reads the program's windows through QAccessible as a screen reader would, and compares the
 * roles, names, values, states, relations and rows it is told with what the window should show. It
 * has two sources: interfaces queried from the widgets, and events kept by the recorder. The
 * recorder is mostly made before the window, so that accessibility is on while the window is
 * built, and cleared before the gesture under test, so that what it then holds belongs to that
 * gesture. The last test turns this order round.
 */
#include "runtime/dir_list_box.h"
#include "runtime/window.h"
#include "tests/toolkit/qt/accessibility_events.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "tests/toolkit/qt/once_modal.h"
#include "toolkit/qt/folder_list_view.h"
#include "ui/about_layout.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>

using namespace sorvane;
using sorvane::test::AccessibilityEvents;

namespace {

// Throws where other helpers use QVERIFY, because it returns a reference and has nothing to return
// when Qt has no interface for the widget.
QAccessibleInterface& accessibleOf(QWidget& widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    if (!accessible)
        throw std::logic_error("no accessible interface for " + widget.objectName().toStdString());
    return *accessible;
}

// Focus may arrive some time after it is asked for, so this waits until the application reports
// it. A failing QVERIFY returns from this helper alone: the calling test is marked as failed but
// runs on.
void focusOn(QWidget& widget)
{
    widget.setFocus(Qt::TabFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == &widget; }));
}

// Recorded events hold their object in a QPointer, which is null once the object has been
// destroyed. The failure message must cope with that.
QString nameOf(const QObject* object)
{
    return object ? object->objectName() : QStringLiteral("(gone)");
}

// The control's own widget, or one of its parts: a drive chooser's drop-down list.
bool isPartOf(const QObject* object, const QObject& control)
{
    // Climbs the parents until it meets the control or runs off the top. In the second case, and
    // for a null object to begin with, the pointer ends as null and the answer is false.
    while (object && object != &control)
        object = object->parent();
    return object == &control;
}

// The rows of a folder list as a screen reader is told of them.
struct ToldRow
{
    QString name;
    QString description;
    bool expanded;
};

// Copies the texts and states out, so that the result stays as it was read even when the list
// later shows another folder. The rows are fetched by index through child(), the way a reader
// walks a list.
QList<ToldRow> toldRows(QAccessibleInterface& list)
{
    QList<ToldRow> rows;
    for (int row = 0; row < list.childCount(); ++row) {
        QAccessibleInterface* item = list.child(row);
        // The state's flags are one-bit integer fields, and braces do not allow an integer to
        // narrow to bool, hence the explicit conversion.
        rows.push_back({item->text(QAccessible::Name), item->text(QAccessible::Description),
                        bool(item->state().expanded)});
    }
    return rows;
}

// The values or texts told of the control by events of that type.
QStringList toldOf(const AccessibilityEvents& events, QAccessible::Event type,
                   const QObject& control)
{
    QStringList told;
    for (const auto& event : events.ofType(type)) {
        if (event.object == &control)
            told << event.value;
    }
    return told;
}

// Keeps the interfaces and drops the kind of relation that comes paired with them. Callers can
// look for an interface by its pointer, because Qt caches one interface for each object and hands
// the same one out again.
QList<QAccessibleInterface*> related(QAccessibleInterface& accessible,
                                     QAccessible::Relation relation)
{
    QList<QAccessibleInterface*> found;
    for (const auto& [other, kind] : accessible.relations(relation))
        found.push_back(other);
    return found;
}

} // namespace

// QTest runs the private slots one after another and calls a slot ending in _data first, to fill
// the table for the test of the same name. Each test builds its own window, so none depends on
// what another has left in the controls.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheFocusedControlIsToldAsFocused_data();
    void onlyTheFocusedControlIsToldAsFocused();
    void controlIsToldByRoleNameAndValue_data();
    void controlIsToldByRoleNameAndValue();
    void driveChooserKeepsItsNameAndTellsTheNewDrive();
    void droppingDownTellsNoNewDrive();
    void dropDownListIsNamedAfterItsChooser();
    void folderRowsTellTheirLevelAndTheOpenFolder();
    void rowsReadBeforeAFolderOpensGiveWayToTheNewRows();
    void listTakingTheFocusTellsItsCurrentRow();
    void captionsLabelTheirControls_data();
    void captionsLabelTheirControls();
    void defaultButtonIsToldAsDefault_data();
    void defaultButtonIsToldAsDefault();
    void mainIsAFrameAndAboutADialog();
    void readerStartedLaterIsToldOfTheWindowsOwnInterfaces_data();
    void readerStartedLaterIsToldOfTheWindowsOwnInterfaces();
};

void AccessibilityTest::onlyTheFocusedControlIsToldAsFocused_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("a drive picked with the arrows") << "Drive1" << int(Qt::Key_Down);
    QTest::newRow("a target drive picked with the arrows") << "Drive2" << int(Qt::Key_Down);
    QTest::newRow("a folder opened with Enter") << "Dir1" << int(Qt::Key_Return);
}

// A drive change or a folder opening moves the other choosers too; they change their rows without
// a word of focus, and only the control the user works in has a focused row.
void AccessibilityTest::onlyTheFocusedControlIsToldAsFocused()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    AccessibilityEvents events;
    test::MainUnderTest main;
    // Music needs a folder of its own inside: opening it then changes the rows of the list, from
    // the root and Music to the root, Music and Albums.
    main.drive.makeFolder("Music/Albums");
    main.addDriveD().makeFolder("Podcasts");
    QVERIFY(main.open());
    auto& focused = main.control<QWidget>(control);
    focusOn(focused);
    // The highlight starts on the open folder, the drive's root in row 0. Down moves it to Music
    // in row 1, so that the Enter below opens another folder and does not stay on the root.
    if (control == "Dir1")
        QTest::keyClick(&focused, Qt::Key_Down);
    // Lets events that are still queued from the focus change and the highlight arrive before the
    // record is emptied. Otherwise they would be counted as the result of the key below.
    QCoreApplication::processEvents();
    events.clear();

    QTest::keyClick(&focused, Qt::Key(key));
    QCoreApplication::processEvents();

    QVERIFY(main.messages.shown().empty());
    // The loop below passes when there are no focus events at all. This check makes sure that the
    // key did change a selection and that the recorder heard of it.
    QVERIFY(!events.ofType(QAccessible::SelectionAdd).empty());
    for (const auto& event : events.ofType(QAccessible::Focus))
        QVERIFY2(isPartOf(event.object, focused), qPrintable(nameOf(event.object)));
    // Looks at the rows' states as well as at the events. With Drive1 or Drive2 as the control, no
    // row in either folder list may be focused; with Dir1, its focus child alone may be, and no
    // row of Dir2.
    for (const QString& list : {QStringLiteral("Dir1"), QStringLiteral("Dir2")}) {
        QAccessibleInterface& rows = accessibleOf(main.control<QWidget>(list));
        for (int row = 0; row < rows.childCount(); ++row)
            QCOMPARE(bool(rows.child(row)->state().focused),
                     list == control && rows.child(row) == rows.focusChild());
    }
}

void AccessibilityTest::controlIsToldByRoleNameAndValue_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value"); // "drive": the drive's own folder
    QTest::newRow("Drive1") << "Drive1" << QAccessible::ComboBox << "MP3 Directory drive"
                            << "C";
    QTest::newRow("Dir1") << "Dir1" << QAccessible::List << "MP3 Directory folder"
                          << "drive";
    QTest::newRow("Drive2") << "Drive2" << QAccessible::ComboBox
                            << "Target Playlist Directory drive"
                            << "C";
    QTest::newRow("Dir2") << "Dir2" << QAccessible::List << "Target Playlist Directory folder"
                          << "drive";
    QTest::newRow("Frame1") << "Frame1" << QAccessible::Grouping << "MP3 Directory"
                            << "";
    QTest::newRow("Label1") << "Label1" << QAccessible::StaticText << "Playlist Filename:"
                            << "";
    // The box takes its name from the label before it but without the colon: the label is told as
    // "Playlist Filename:", the box as "Playlist Filename".
    QTest::newRow("Text1") << "Text1" << QAccessible::EditableText << "Playlist Filename"
                           << "Playme.m3u";
    QTest::newRow("Command2") << "Command2" << QAccessible::Button << "Generate"
                              << "";
}

void AccessibilityTest::controlIsToldByRoleNameAndValue()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    AccessibilityEvents events;
    test::MainUnderTest main;
    main.load();

    QAccessibleInterface& accessible = accessibleOf(main.control<QWidget>(control));
    QCOMPARE(accessible.role(), role);
    QCOMPARE(accessible.text(QAccessible::Name), name);
    // The drive is a temporary folder whose path is not known when the table is filled, so the
    // word "drive" in the table is exchanged for the path here.
    QCOMPARE(accessible.text(QAccessible::Value),
             value == "drive" ? QString::fromStdString(main.drive.native()) : value);
}

// Qt 6.4 tells the new value of a combo box only by events that Orca takes for nothing new; the
// focus on the new drive's row of the closed drop-down list is what it reads out.
void AccessibilityTest::driveChooserKeepsItsNameAndTellsTheNewDrive()
{
    AccessibilityEvents events;
    test::MainUnderTest main;
    main.addDriveD();
    QVERIFY(main.open());
    auto& drive = main.control<QComboBox>(QStringLiteral("Drive1"));
    focusOn(drive);
    // Focusing the chooser is itself told as a focus event. Without this, the count of exactly one
    // further down would not hold.
    events.clear();

    QTest::keyClick(&drive, Qt::Key_Down);

    QAccessibleInterface& accessible = accessibleOf(drive);
    QCOMPARE(accessible.text(QAccessible::Name), QStringLiteral("MP3 Directory drive"));
    QCOMPARE(accessible.text(QAccessible::Value), QStringLiteral("D"));
    // The range from 0 to -1 is expected to give the whole text, so the text interface has to
    // agree with the value above.
    QCOMPARE(accessible.textInterface()->text(0, -1), QStringLiteral("D"));
    // Comparing whole lists checks the number of events too: the new drive is told once by each
    // type, and a repeated event would fail just as a missing one would.
    QCOMPARE(toldOf(events, QAccessible::ValueChanged, drive), QStringList{QStringLiteral("D")});
    QCOMPARE(toldOf(events, QAccessible::TextUpdated, drive), QStringList{QStringLiteral("D")});
    const auto focus = events.ofType(QAccessible::Focus);
    QCOMPARE(focus.size(), 1u);
    QCOMPARE(focus[0].object, drive.view());
    // The event names the drop-down list as its object and the row as a child index. Looking that
    // index up in the list's interface gives the row that a reader would speak, which must be D
    // and not the C that was left.
    QAccessibleInterface* row = accessibleOf(*drive.view()).child(focus[0].child);
    QVERIFY(row);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("D"));
}

// The list is read afresh as it drops down; the drive it shows stays, and nothing new is told.
void AccessibilityTest::droppingDownTellsNoNewDrive()
{
    AccessibilityEvents events;
    test::MainUnderTest main;
    main.addDriveD();
    QVERIFY(main.open());
    auto& drive = main.control<QComboBox>(QStringLiteral("Drive2"));
    focusOn(drive);
    events.clear();

    drive.showPopup();

    QVERIFY(drive.view()->isVisible());
    // The expanded state has to be read while the list is down, so it comes before hidePopup().
    QVERIFY(accessibleOf(drive).state().expanded);
    QCOMPARE(toldOf(events, QAccessible::TextUpdated, drive), QStringList());
    drive.hidePopup();
}

void AccessibilityTest::dropDownListIsNamedAfterItsChooser()
{
    AccessibilityEvents events;
    test::MainUnderTest main;
    main.load();

    QAccessibleInterface& drive = accessibleOf(main.control<QComboBox>(QStringLiteral("Drive2")));
    // The link is checked in both directions: the chooser has the list as its single child, and
    // the list's parent leads back to the same chooser widget.
    QCOMPARE(drive.childCount(), 1);
    QAccessibleInterface* list = drive.child(0);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Target Playlist Directory drive"));
    QCOMPARE(list->parent()->object(), drive.object());
}

// The path down to the open folder is expanded, its subfolders are not; the open folder is told
// as open, and each row has its level from the drive's root.
void AccessibilityTest::folderRowsTellTheirLevelAndTheOpenFolder()
{
    AccessibilityEvents events;
    test::MainUnderTest main;
    main.drive.makeFolder("a/b/c");
    main.drive.makeFolder("a/b/d");
    main.volumes.setWorkingFolder((main.drive.path() / "a" / "b").native());
    main.load();

    QAccessibleInterface& list = accessibleOf(main.control<FolderListView>(QStringLiteral("Dir1")));
    const QList<ToldRow> rows = toldRows(list);
    const QString root = QString::fromStdString(main.drive.native());
    QCOMPARE(rows.size(), 5);
    // Levels are told counting from 1, whereas the view's own level() counts from 0 for the root.
    // So b, two steps below the root, has level 2 in the view and is told as level 3. The word
    // "open" goes to b alone, although the root and a are expanded as well.
    const QList<ToldRow> expected{{root, "level 1", true},
                                  {"a", "level 2", true},
                                  {"b", "open, level 3", true},
                                  {"c", "level 4", false},
                                  {"d", "level 4", false}};
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(rows[row].name, expected[row].name);
        QCOMPARE(rows[row].description, expected[row].description);
        QCOMPARE(rows[row].expanded, expected[row].expanded);
        QCOMPARE(list.child(row)->role(), QAccessible::ListItem);
        // Asking for a row's index must give back the number it was fetched by, since a reader
        // uses it to tell the row's place in the list.
        QCOMPARE(list.indexOfChild(list.child(row)), row);
    }
    QCOMPARE(list.text(QAccessible::Value),
             QString::fromStdString((main.drive.path() / "a" / "b").native()));
}

// A reader that has read every row of a list reads the new rows once another folder opens, in a
// longer list and in a shorter one, never a row of the folder left.
void AccessibilityTest::rowsReadBeforeAFolderOpensGiveWayToTheNewRows()
{
    test::MainUnderTest main;
    main.drive.makeFolder("a/b/c/e");
    main.drive.makeFolder("a/b/d");
    main.volumes.setWorkingFolder((main.drive.path() / "a" / "b").native());
    main.load();
    QAccessibleInterface& list = accessibleOf(main.control<FolderListView>(QStringLiteral("Dir1")));
    // Reading all five rows first is part of the test: an interface made for a row here is what
    // the reads after the change must not mistake for a new row.
    QCOMPARE(toldRows(list).size(), 5);
    const QString root = QString::fromStdString(main.drive.native());
    DirListBox& dir = main.main().window().dirListBox("Dir1");

    struct Opened
    {
        std::filesystem::path folder;
        QList<ToldRow> rows;
    };
    // Opening c keeps the count at five, but row 4 turns from d at level 4 into e at level 5, and
    // "open" moves from b to c. Opening a then leaves three rows. Stale rows would therefore show
    // up by their content in the first case and by their number in the second.
    const Opened opened[] = {
        {main.drive.path() / "a" / "b" / "c",
         {{root, "level 1", true},
          {"a", "level 2", true},
          {"b", "level 3", true},
          {"c", "open, level 4", true},
          {"e", "level 5", false}}},
        {main.drive.path() / "a",
         {{root, "level 1", true}, {"a", "open, level 2", true}, {"b", "level 3", false}}},
    };
    for (const auto& [folder, expected] : opened) {
        // The path is set on the control and not by a double click, because the second step goes
        // from c straight up to a. The list's interface, fetched once before the loop, has to
        // follow both changes.
        dir.setPath(folder.native());
        const QList<ToldRow> rows = toldRows(list);
        QCOMPARE(rows.size(), expected.size());
        for (int row = 0; row < rows.size(); ++row) {
            QCOMPARE(rows[row].name, expected[row].name);
            QCOMPARE(rows[row].description, expected[row].description);
            QCOMPARE(rows[row].expanded, expected[row].expanded);
            QCOMPARE(list.indexOfChild(list.child(row)), row);
        }
        // One past the last row there must be nothing. After a is opened this asks for index 3,
        // where c stood in the lists before.
        QCOMPARE(list.child(rows.size()), nullptr);
    }
}

// Qt tells of the list first, described by the open folder's full path; its current row
// follows, so that a reader reads the row with the list's name and its place in it.
void AccessibilityTest::listTakingTheFocusTellsItsCurrentRow()
{
    AccessibilityEvents events;
    test::MainUnderTest main;
    main.drive.makeFolder("Music/Albums");
    main.volumes.setWorkingFolder((main.drive.path() / "Music").native());
    QVERIFY(main.open());
    auto& folders = main.control<FolderListView>(QStringLiteral("Dir2"));
    events.clear();

    focusOn(folders);
    // The list's own focus event has child -1 and comes first. Waiting for the newest focus event
    // to carry a child of 0 or more means waiting for the row's event.
    QTRY_VERIFY(!events.ofType(QAccessible::Focus).empty() &&
                events.ofType(QAccessible::Focus).back().child >= 0);

    const auto last = events.ofType(QAccessible::Focus).back();
    QCOMPARE(last.object, &folders);
    // The child index in the event is the row number of the view: the root is row 0 and Music, the
    // open folder, is row 1.
    QCOMPARE(last.child, folders.openRow());
    QAccessibleInterface* row = accessibleOf(folders).child(last.child);
    QVERIFY(row->state().focused);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Music"));
    QCOMPARE(row->text(QAccessible::Description), QStringLiteral("open, level 2"));
    QCOMPARE(accessibleOf(folders).text(QAccessible::Description),
             QString::fromStdString((main.drive.path() / "Music").native()));
}

void AccessibilityTest::captionsLabelTheirControls_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");
    QTest::newRow("the name box") << "Label1"
                                  << "Text1";
    // A frame's caption serves two controls, the drive chooser and the folder list, so the frame
    // must report both of them among those it labels.
    QTest::newRow("the source drive") << "Frame1"
                                      << "Drive1";
    QTest::newRow("the source folder") << "Frame1"
                                       << "Dir1";
    QTest::newRow("the target drive") << "Frame2"
                                      << "Drive2";
    QTest::newRow("the target folder") << "Frame2"
                                       << "Dir2";
}

// Either way round: the label labels the control, and the control is labelled by the label.
void AccessibilityTest::captionsLabelTheirControls()
{
    QFETCH(QString, label);
    QFETCH(QString, control);
    AccessibilityEvents events;
    test::MainUnderTest main;
    main.load();
    QAccessibleInterface& labelling = accessibleOf(main.control<QWidget>(label));
    QAccessibleInterface& labelled = accessibleOf(main.control<QWidget>(control));

    // The relation asked for describes the other side: Labelled gives the controls that this one
    // labels, Label gives those that label this one.
    QVERIFY(related(labelling, QAccessible::Labelled).contains(&labelled));
    QVERIFY(related(labelled, QAccessible::Label).contains(&labelling));
}

void AccessibilityTest::defaultButtonIsToldAsDefault_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("pressedByEnter");
    QTest::newRow("in the name box") << "Text1"
                                     << "Command2";
    QTest::newRow("in a folder list") << "Dir2"
                                      << "Command2";
    // With the focus on another button, Enter presses that button, so the default moves from
    // Command2 to Command1. The focus in a text box or a list leaves it with Command2.
    QTest::newRow("on Close") << "Command1"
                              << "Command1";
}

// The button that Enter presses is the one told as the default button, and only that one.
void AccessibilityTest::defaultButtonIsToldAsDefault()
{
    QFETCH(QString, focused);
    QFETCH(QString, pressedByEnter);
    AccessibilityEvents events;
    test::MainUnderTest main;
    QVERIFY(main.open());
    focusOn(main.control<QWidget>(focused));

    // Going through all the window's buttons catches a second default as well as a missing one.
    for (QPushButton* button : main.window().findChildren<QPushButton*>())
        QCOMPARE(bool(accessibleOf(*button).state().defaultButton),
                 button->objectName() == pressedByEnter);
}

// A frame is what readers present as an application's window; a dialog is read out as it opens,
// its credit text with it, and its picture by what it shows.
void AccessibilityTest::mainIsAFrameAndAboutADialog()
{
    AccessibilityEvents events;
    test::MainUnderTest main;
    QVERIFY(main.open());
    // These start with values that the checks at the end refuse, so the test also fails if About
    // never appears and the callback does not run.
    QAccessible::Role aboutRole = QAccessible::NoRole;
    bool aboutModal = false;
    QString credit;
    QString picture;
    // Has to be set up before the click that opens About. It copies out what the checks need while
    // the window is there and then closes it.
    test::onceModal([&](QWidget& about) {
        QAccessibleInterface& accessible = accessibleOf(about);
        aboutRole = accessible.role();
        aboutModal = accessible.state().modal;
        credit = accessibleOf(*about.findChild<QLabel*>(QStringLiteral("Label1")))
                     .text(QAccessible::Name);
        picture = accessibleOf(*about.findChild<QLabel*>(QStringLiteral("Picture1")))
                      .text(QAccessible::Name);
        about.close();
    });

    QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command3")), Qt::LeftButton);

    QCOMPARE(accessibleOf(main.window()).role(), QAccessible::Window);
    QVERIFY(!accessibleOf(main.window()).state().modal);
    QCOMPARE(aboutRole, QAccessible::Dialog);
    QVERIFY(aboutModal);
    // The expected credit comes from the layout itself, by position: it is the second control
    // there. Whoever reorders that layout has to change this index too.
    QCOMPARE(credit, QString::fromStdString(aboutLayout().controls[1].caption));
    QCOMPARE(picture, QStringLiteral("A record and its notes turning into a playlist"));
}

void AccessibilityTest::readerStartedLaterIsToldOfTheWindowsOwnInterfaces_data()
{
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("Main") << "" << QAccessible::Window << "Sorvane";
    QTest::newRow("Drive1") << "Drive1" << QAccessible::ComboBox << "MP3 Directory drive";
    QTest::newRow("Dir2") << "Dir2" << QAccessible::List << "Target Playlist Directory folder";
}

// The widgets make no interface of their own as they are built; a screen reader started once the
// window is up is still told of the window's own, down to the folder rows' levels.
void AccessibilityTest::readerStartedLaterIsToldOfTheWindowsOwnInterfaces()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    // The window must be built with accessibility off, or the test would show nothing new. That
    // rests on the recorders of earlier tests having turned it off when they were destroyed.
    QVERIFY(!QAccessible::isActive());
    test::MainUnderTest main;
    QVERIFY(main.open());

    // Made after the window here, unlike in the other tests: this is the moment at which the
    // reader starts.
    AccessibilityEvents events;
    QAccessibleInterface& accessible =
        accessibleOf(control.isEmpty() ? main.window() : main.control<QWidget>(control));
    QCOMPARE(accessible.role(), role);
    QCOMPARE(accessible.text(QAccessible::Name), name);
    // Row 0 is the drive's root, which a folder list shows whichever folder is open, so there is a
    // row to ask for its level.
    if (role == QAccessible::List)
        QVERIFY(!accessible.child(0)->text(QAccessible::Description).isEmpty());
}

// QTEST_MAIN supplies main() with a QApplication. The include below it is needed because a
// Q_OBJECT class defined in a .cpp file has to have its moc output compiled along with it.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
