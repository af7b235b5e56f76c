/*
 * Drives Main's window by keyboard alone and checks what each key reaches: the buttons, the focus,
 * an open drop-down, or the folder lists. A test opens a fresh window on a temporary drive, gives
 * one control the focus, waits until Qt reports it there, and sends the key. It then looks at the
 * effects: the playlist file, the recorded messages, whether the window is still loaded, and the
 * paths and rows of the choosers. Checks that nothing else happened matter as much, since a key
 * handled twice would show up there.
 */
#include "runtime/dir_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/text_box.h"
#include "runtime/window.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "tests/toolkit/qt/once_modal.h"
#include "toolkit/qt/folder_list_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <filesystem>

using namespace sorvane;

// Qt Test runs each private slot as a test. A slot ending in _data runs first and supplies rows,
// and the slot of the same name without it runs once per row, reading the row with QFETCH.
// MainUnderTest is a local in each test, so no window or folder carries over between rows.
class KeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterAndEscapeReachTheButtons_data();
    void enterAndEscapeReachTheButtons();
    void altAndAccessKeyPressesTheButton_data();
    void altAndAccessKeyPressesTheButton();
    void altAndAccessKeyMovesTheFocus_data();
    void altAndAccessKeyMovesTheFocus();
    void openDropDownKeepsEnterAndEscape_data();
    void openDropDownKeepsEnterAndEscape();
    void arrowsHighlightAndEnterOpens();
    void typedLetterHighlightsTheNextFolder_data();
    void typedLetterHighlightsTheNextFolder();
    void f5ReadsTheFoldersAfreshFromAnyControl_data();
    void f5ReadsTheFoldersAfreshFromAnyControl();
    void ctrlHShowsAndHidesHiddenFolders_data();
    void ctrlHShowsAndHidesHiddenFolders();
};

void KeyboardTest::enterAndEscapeReachTheButtons_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("generates"); // otherwise it closes the window

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Enter in the name box") << "Text1" << int(Qt::Key_Return) << none << true;
    // Qt reports the keypad's Enter as a key of its own, Key_Enter with the keypad modifier, so
    // handling Key_Return alone would miss it.
    QTest::newRow("keypad Enter in the name box")
        << "Text1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("Esc in the name box") << "Text1" << int(Qt::Key_Escape) << none << false;
    // The highlight still stands on the folder already open, so Enter has nothing to open and goes
    // on to Generate. arrowsHighlightAndEnterOpens covers the other case.
    QTest::newRow("Enter on the open folder") << "Dir1" << int(Qt::Key_Return) << none << true;
    QTest::newRow("Esc in a folder list") << "Dir2" << int(Qt::Key_Escape) << none << false;
    QTest::newRow("Enter in a drive list") << "Drive1" << int(Qt::Key_Return) << none << true;
    QTest::newRow("Esc in a drive list") << "Drive2" << int(Qt::Key_Escape) << none << false;
    QTest::newRow("Esc on the About button") << "Command3" << int(Qt::Key_Escape) << none << false;
    // As in any dialog, the button that has the focus is the one Enter presses.
    QTest::newRow("Enter on Close") << "Command1" << int(Qt::Key_Return) << none << false;
}

// Enter presses Generate and Esc presses Close, whichever control has the focus.
void KeyboardTest::enterAndEscapeReachTheButtons()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, generates);
    test::MainUnderTest main;
    main.drive.write("song.mp3", "music");
    QVERIFY(main.open());
    auto& focused = main.control<QWidget>(control);
    focused.setFocus();
    // Focus can arrive later than setFocus(), once the window is active, so the test waits before
    // sending the key.
    QTRY_COMPARE(QApplication::focusWidget(), &focused);

    QTest::keyClick(&focused, Qt::Key(key), modifiers);

    if (generates) {
        // Exactly one message shows that the key pressed Generate once, not once in the control
        // and again in the window.
        QCOMPARE(main.messages.shown().size(), 1u);
        QCOMPARE(main.messages.shown()[0].text, "Playlist generated.");
        QVERIFY(std::filesystem::exists(main.drive.path() / "Playme.m3u"));
        QVERIFY(main.main().window().isLoaded());
    } else {
        // Closing has to be silent: a message here would mean that Generate ran as well.
        QVERIFY(main.messages.shown().empty());
        QVERIFY(!main.main().window().isLoaded());
        QVERIFY(!main.window().isVisible());
    }
}

void KeyboardTest::altAndAccessKeyPressesTheButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Alt+G: Generate") << int(Qt::Key_G) << "Command2";
    QTest::newRow("Alt+A: About") << int(Qt::Key_A) << "Command3";
    QTest::newRow("Alt+C: Close") << int(Qt::Key_C) << "Command1";
}

// From the name box, where the letter alone is typed into the name.
void KeyboardTest::altAndAccessKeyPressesTheButton()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    test::MainUnderTest main;
    main.drive.write("song.mp3", "music");
    QVERIFY(main.open());
    auto& name = main.control<QWidget>(QStringLiteral("Text1"));
    name.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &name);
    bool aboutOpened = false;
    // Set up before the key is sent, because the callback must be waiting when About opens. It
    // notes the opening and closes the window again.
    if (button == "Command3")
        test::onceModal([&](QWidget& about) {
            aboutOpened = true;
            about.close();
        });

    QTest::keyClick(&name, Qt::Key(key), Qt::AltModifier);

    // Qt lets the button go a moment after the key, as after a click.
    const Window& window = main.main().window();
    const auto generated = [&] {
        return std::filesystem::exists(main.drive.path() / "Playme.m3u");
    };
    // Waits for whichever of the three effects comes first, then compares each one with the button
    // expected. A wrong button thus fails at a comparison that names it, not by running out of
    // time. For Alt+G: generated is true, aboutOpened false, and the window still loaded.
    QTRY_VERIFY(generated() || aboutOpened || !window.isLoaded());
    QCOMPARE(generated(), button == "Command2");
    QCOMPARE(aboutOpened, button == "Command3");
    QCOMPARE(window.isLoaded(), button != "Command1");
    // The name is unchanged, so the letter wasn't also typed into the box that had the focus.
    QCOMPARE(window.textBox("Text1").Text(), NativeString("Playme.m3u"));
}

void KeyboardTest::altAndAccessKeyMovesTheFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("before"); // had the focus last within the frame
    QTest::addColumn<QString>("focused");
    QTest::newRow("Alt+P: the name box") << int(Qt::Key_P) << "Dir1"
                                         << "Text1";
    // The focus was last on Dir1 in this frame, yet the key must go to Drive1 and not back to
    // Dir1.
    QTest::newRow("Alt+M: the source drive") << int(Qt::Key_M) << "Dir1"
                                             << "Drive1";
    QTest::newRow("Alt+T: the target drive") << int(Qt::Key_T) << "Dir2"
                                             << "Drive2";
}

// A label's key and a frame's go to their control, from anywhere and whichever control of the
// frame had the focus before; nothing is pressed.
void KeyboardTest::altAndAccessKeyMovesTheFocus()
{
    QFETCH(int, key);
    QFETCH(QString, before);
    QFETCH(QString, focused);
    test::MainUnderTest main;
    main.drive.write("song.mp3", "music");
    QVERIFY(main.open());
    // Two steps: first the control the frame might remember, then Command1, so that the key is
    // sent from elsewhere. For Alt+T the focus goes Dir2, Command1, and then has to land on
    // Drive2.
    for (const QString& control : {before, QStringLiteral("Command1")}) {
        auto& widget = main.control<QWidget>(control);
        widget.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &widget);
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);

    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QVERIFY(main.messages.shown().empty());
    QVERIFY(main.main().window().isLoaded());
}

void KeyboardTest::openDropDownKeepsEnterAndEscape_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

// The key closes the drop-down and neither generates nor closes the window.
void KeyboardTest::openDropDownKeepsEnterAndEscape()
{
    QFETCH(int, key);
    test::MainUnderTest main;
    QVERIFY(main.open());
    auto& drives = main.control<QComboBox>(QStringLiteral("Drive1"));
    drives.showPopup();
    QTRY_VERIFY(drives.view()->isVisible());

    // The key goes to the list of the drop-down, which takes the keys while it is open, and not to
    // the combo box.
    QTest::keyClick(drives.view(), Qt::Key(key));

    // Hiding may take a moment, so the checks that nothing else happened come after it.
    QTRY_VERIFY(!drives.view()->isVisible());
    QVERIFY(main.messages.shown().empty());
    QVERIFY(main.main().window().isLoaded());
}

// Down only highlights the next folder; Enter on a highlighted folder opens it, not Generate.
void KeyboardTest::arrowsHighlightAndEnterOpens()
{
    test::MainUnderTest main;
    main.drive.makeFolder("Music");
    QVERIFY(main.open());
    auto& folders = main.control<FolderListView>(QStringLiteral("Dir1"));
    const DirListBox& Dir1 = main.main().window().dirListBox("Dir1");
    folders.setFocus();

    QTest::keyClick(&folders, Qt::Key_Down);
    // The current row is the highlight and the open row is the folder whose path the list holds.
    // Down moves the first and leaves the second, so Path() is still the drive's folder.
    QCOMPARE(folders.text(folders.currentRow()), QStringLiteral("Music"));
    QCOMPARE(Dir1.Path(), main.drive.native());

    QTest::keyClick(&folders, Qt::Key_Return);
    QCOMPARE(Dir1.Path(), (main.drive.path() / "Music").native());
    QCOMPARE(folders.text(folders.openRow()), QStringLiteral("Music"));
    QVERIFY(main.messages.shown().empty());
}

void KeyboardTest::typedLetterHighlightsTheNextFolder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("highlighted");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("first folder with the letter") << "b" << none << "Beta";
    QTest::newRow("without regard to case") << "B" << none << "Beta";
    // The search starts after the highlighted row: the first b finds Beta, the second bravo. A
    // third, in the next row, finds nothing further down and wraps round to Beta.
    QTest::newRow("the same letter again moves on") << "bb" << none << "bravo";
    QTest::newRow("past the last it starts over") << "bbb" << none << "Beta";
    // The letters don't build up a prefix: b goes to Beta, then c starts a new search and finds
    // charlie, although no folder begins with "bc".
    QTest::newRow("each letter on its own") << "bc" << none << "charlie";
    QTest::newRow("no folder with the letter") << "z" << none << "";
    QTest::newRow("a space moves nothing") << " " << none << "";
    QTest::newRow("a letter with Ctrl moves nothing")
        << "b" << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
}

// Typing only moves the highlight; no folder opens.
void KeyboardTest::typedLetterHighlightsTheNextFolder()
{
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, highlighted);
    test::MainUnderTest main;
    // The folder " spaced" begins with a space, so the row that types a space would move the
    // highlight if spaces were searched for.
    for (const char* name : {"alpha", "Beta", "bravo", "charlie", " spaced"})
        main.drive.makeFolder(name);
    QVERIFY(main.open());
    auto& folders = main.control<FolderListView>(QStringLiteral("Dir1"));
    folders.setFocus();

    QTest::keyClicks(&folders, typed, modifiers);

    // An empty expectation means that the highlight hasn't left row 0, where it starts.
    const QString expected = highlighted.isEmpty() ? folders.text(0) : highlighted;
    QCOMPARE(folders.text(folders.currentRow()), expected);
    QCOMPARE(main.main().window().dirListBox("Dir1").Path(), main.drive.native());
}

void KeyboardTest::f5ReadsTheFoldersAfreshFromAnyControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("name box") << "Text1";
    QTest::newRow("folder list") << "Dir1";
    QTest::newRow("drive list") << "Drive2";
    QTest::newRow("button") << "Command3";
}

// A file and a folder added while the window is open are seen after F5; nothing moves.
void KeyboardTest::f5ReadsTheFoldersAfreshFromAnyControl()
{
    QFETCH(QString, control);
    test::MainUnderTest main;
    main.drive.write("old.mp3", "music");
    QVERIFY(main.open());
    // Added after the window has read the folder, so these can appear only through a fresh read.
    main.drive.write("new.mp3", "music");
    main.drive.makeFolder("Added");
    auto& focused = main.control<QWidget>(control);
    focused.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &focused);

    QTest::keyClick(&focused, Qt::Key_F5);

    const Window& window = main.main().window();
    QCOMPARE(window.fileListBox("File1").names(),
             (std::vector<NativeString>{"new.mp3", "old.mp3"}));
    for (const QString& dir : {QStringLiteral("Dir1"), QStringLiteral("Dir2")}) {
        const auto& folders = main.control<FolderListView>(dir);
        // A limit of -1 collects every match, so a size of 1 proves that the folder is there and
        // also that it wasn't listed twice.
        QCOMPARE(folders.model()
                     ->match(folders.model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Added"),
                             -1, Qt::MatchExactly)
                     .size(),
                 1);
        QCOMPARE(window.dirListBox(dir.toStdString()).Path(), main.drive.native());
    }
    QVERIFY(main.messages.shown().empty());
}

void KeyboardTest::ctrlHShowsAndHidesHiddenFolders_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("folder list") << "Dir1";
    QTest::newRow("name box") << "Text1";
    QTest::newRow("drive list") << "Drive1";
}

// Both choosers list the hidden folders after one Ctrl+H and leave them out after the next. No
// path changes and no change procedure runs: Dir2, moved into a folder of its own, stays there.
void KeyboardTest::ctrlHShowsAndHidesHiddenFolders()
{
    QFETCH(QString, control);
    test::MainUnderTest main;
    main.drive.makeFolder(".config");
    // One hidden folder for each chooser: .config lies in the folder Dir1 shows, .covers in the
    // one Dir2 is about to show.
    main.drive.makeFolder("Music/.covers");
    QVERIFY(main.open());
    const Window& window = main.main().window();
    const NativeString music = (main.drive.path() / "Music").native();
    // Sets the two choosers on different folders, so a key that reset Dir2 or copied one path to
    // the other would be noticed below.
    window.dirListBox("Dir2").setPath(music);
    auto& focused = main.control<QWidget>(control);
    focused.setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), &focused);
    // Leaves out row 0, the drive's own folder, whose text depends on the temporary folder. Dir2,
    // standing in Music, still lists Music itself and then what lies inside it.
    const auto rowsOf = [&](const char* dir) {
        const auto& folders = main.control<FolderListView>(QString::fromLatin1(dir));
        QStringList rows;
        for (int row = 0; row < folders.count(); ++row)
            rows << folders.text(row);
        return rows.mid(1);
    };

    QTest::keyClick(&focused, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(rowsOf("Dir1"), (QStringList{".config", "Music"}));
    QCOMPARE(rowsOf("Dir2"), (QStringList{"Music", ".covers"}));

    // The setting is one switch for both choosers, so the same key from the same control must take
    // both back to their first state.
    QTest::keyClick(&focused, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(rowsOf("Dir1"), QStringList{"Music"});
    QCOMPARE(rowsOf("Dir2"), QStringList{"Music"});

    QCOMPARE(window.dirListBox("Dir1").Path(), main.drive.native());
    // File1 is checked too, since a change procedure run by mistake could have moved it.
    QCOMPARE(window.fileListBox("File1").Path(), main.drive.native());
    QCOMPARE(window.dirListBox("Dir2").Path(), music);
    QVERIFY(main.messages.shown().empty());
}

// Supplies main() with a QApplication, which widgets need before they can be made. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
