/*
 * Checks the main window against fixed tables and values: where its controls lie, how they are
 * captioned and named, its frame, its starting place and its tab order. Qt Test calls a "_data"
 * slot first and then runs the slot of the same name once for each row it added. The tests build a
 * MainUnderTest of their own, so none depends on what another did. load() is enough for sizes,
 * captions and flags; the tests of screen position, focus and visibility need open(), which waits
 * for an active window.
 */
#include "tests/toolkit/qt/layout_pixels.h"
#include "tests/toolkit/qt/main_under_test.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace sorvane;
using sorvane::test::pixelsOf;

namespace {

// The caption a control shows, or a null string for a control without one.
QString captionShown(const QWidget& widget)
{
    // qobject_cast gives null for a widget of another class, so the casts act as a chain of type
    // tests.
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return frame->title();
    if (const auto* button = qobject_cast<const QPushButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    return {};
}

} // namespace

class MainWindowLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlHasItsPlace_data();
    void controlHasItsPlace();
    void controlIsNamedForTheUser_data();
    void controlIsNamedForTheUser();
    void windowHasAFixedFrameWithoutMaximize();
    void windowStartsCentredOnTheScreen();
    void nameBoxOffersThePlaylistNameCentred();
    void focusStartsOnDrive1AndTabFollowsTheOrder();
    void fileListIsNeverShownNorFocused();
};

void MainWindowLayoutTest::controlHasItsPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips"); // relative to the container; a self-sizing one by its corner
    QTest::addColumn<bool>("autoSize");
    // The control's name is also the row's tag, so a failure names the control it concerns.
    const auto row = [](const char* name, const char* container, QRect twips,
                        bool autoSize = false) {
        QTest::newRow(name) << name << container << twips << autoSize;
    };
    // Left, top, width and height. Frame1 ends at 120 + 2175 = 2295 from the top, so Frame2 at
    // 2400 starts 105 twips below it.
    row("Frame1", "Main", {120, 120, 5295, 2175});
    row("Drive1", "Frame1", {120, 240, 5055, 315});
    row("Dir1", "Frame1", {120, 600, 5055, 1440});
    row("Frame2", "Main", {120, 2400, 5295, 2175});
    row("Drive2", "Frame2", {120, 240, 5055, 315});
    row("Dir2", "Frame2", {120, 600, 5055, 1440});
    // Marked self-sizing, so just the corner 120,4680 is compared; the 1200 by 195 plays no part
    // in the check.
    row("Label1", "Main", {120, 4680, 1200, 195}, true);
    row("Text1", "Main", {120, 4920, 1935, 285});
    row("Command2", "Main", {2160, 4800, 975, 375});
    row("Command3", "Main", {3240, 4800, 975, 375});
    row("Command1", "Main", {4320, 4800, 975, 375});
    // Spans 1920 to 2985 from the top and so lies across both frames; that does not show, since
    // the list stays hidden.
    row("File1", "Main", {5040, 1920, 495, 1065});
}

// Every control lies in its container at its place and size, a self-sizing one at its place.
void MainWindowLayoutTest::controlHasItsPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    QFETCH(bool, autoSize);
    test::MainUnderTest main;
    main.load();

    const QRect pixels = pixelsOf(twips);
    const auto& widget = main.control<QWidget>(name);
    // Positions in Qt are relative to the parent widget, so the numbers below mean something only
    // once the parent is known to be the right one.
    QCOMPARE(widget.parentWidget()->objectName(), container);
    if (autoSize) {
        QCOMPARE(widget.pos(), pixels.topLeft());
        // The label's size follows from its font and text, so it is held against the size hint
        // rather than a fixed number.
        QCOMPARE(widget.size(), widget.sizeHint());
    } else {
        QCOMPARE(widget.geometry(), pixels);
    }
}

void MainWindowLayoutTest::controlIsNamedForTheUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // as Qt writes it: "&" before the access key
    QTest::addColumn<QString>("accessibleName");
    const auto row = [](const char* name, const char* caption, const char* accessibleName) {
        QTest::newRow(name) << name << caption << accessibleName;
    };
    row("Frame1", "&MP3 Directory", "MP3 Directory");
    // A null caption becomes a null QString, equal to what captionShown() returns for a control
    // without a caption.
    row("Drive1", nullptr, "MP3 Directory drive");
    row("Dir1", nullptr, "MP3 Directory folder");
    row("Frame2", "&Target Playlist Directory", "Target Playlist Directory");
    row("Drive2", nullptr, "Target Playlist Directory drive");
    row("Dir2", nullptr, "Target Playlist Directory folder");
    // The label's accessible name keeps the colon of its caption, while the name of Text1 below
    // has none.
    row("Label1", "&Playlist Filename:", "Playlist Filename:");
    row("Text1", nullptr, "Playlist Filename");
    row("Command2", "&Generate", "Generate");
    row("Command3", "&About", "About");
    row("Command1", "&Close", "Close");
    row("File1", nullptr, "MP3 files");
}

// Frames, buttons and the label show their captions with their access keys underlined; screen
// readers get every control's name, without the marker.
void MainWindowLayoutTest::controlIsNamedForTheUser()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, accessibleName);
    test::MainUnderTest main;
    main.load();

    const auto& widget = main.control<QWidget>(name);
    QCOMPARE(widget.accessibleName(), accessibleName);
    // Compares the raw text with its "&", so a caption that lost its access key fails even though
    // its words are right.
    QCOMPARE(captionShown(widget), caption);
}

void MainWindowLayoutTest::windowHasAFixedFrameWithoutMaximize()
{
    test::MainUnderTest main;
    main.load();

    const QWidget& window = main.window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Sorvane"));
    QCOMPARE(window.size(), QSize(366, 350));
    // A minimum and a maximum both equal to the current size are what keep the user from resizing
    // the window.
    QCOMPARE(window.minimumSize(), window.size());
    QCOMPARE(window.maximumSize(), window.size());
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void MainWindowLayoutTest::windowStartsCentredOnTheScreen()
{
    test::MainUnderTest main;
    QVERIFY(main.open());

    // The frame counts as part of the window here, and availableGeometry() leaves out space the
    // desktop reserves, such as a task bar.
    const QPoint offset = main.window().frameGeometry().center() -
                          main.window().screen()->availableGeometry().center();
    // The length is |x| + |y|, so one pixel of rounding in one direction passes: 1,0 gives 1,
    // while 1,1 gives 2 and fails.
    QVERIFY2(offset.manhattanLength() <= 1,
             qPrintable(QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y())));
}

void MainWindowLayoutTest::nameBoxOffersThePlaylistNameCentred()
{
    test::MainUnderTest main;
    main.load();

    const auto& name = main.control<QLineEdit>(QStringLiteral("Text1"));
    QCOMPARE(name.text(), QStringLiteral("Playme.m3u"));
    // The mask drops the vertical flags, which alignment() returns in the same value and which
    // would upset the comparison.
    QCOMPARE(name.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Tab visits the controls in their order, leaving out frames, the label and the hidden list.
void MainWindowLayoutTest::focusStartsOnDrive1AndTabFollowsTheOrder()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    // Keeps trying until a widget has the focus, since the next line and the loop use that pointer
    // unchecked.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Drive1"));

    QStringList visited;
    // Eight presses make a full round: seven other stops and then Drive1 again, which shows that
    // the order closes on itself.
    for (int press = 0; press < 8; ++press) {
        // The key goes to whichever widget has the focus at that moment, so each press continues
        // from the stop before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The order is not that of the places on screen: Command1, the rightmost button, comes
    // straight after Dir1.
    QCOMPARE(visited, (QStringList{"Dir1", "Command1", "Command2", "Drive2", "Dir2", "Command3",
                                   "Text1", "Drive1"}));
}

void MainWindowLayoutTest::fileListIsNeverShownNorFocused()
{
    test::MainUnderTest main;
    // The window has to be open for this check: in a window not yet shown, isVisible() is false
    // for its children anyway.
    QVERIFY(main.open());

    const auto& files = main.control<QWidget>(QStringLiteral("File1"));
    QVERIFY(!files.isVisible());
    QCOMPARE(files.focusPolicy(), Qt::NoFocus);
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included below,
// after the class.
QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
