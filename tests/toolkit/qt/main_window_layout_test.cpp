#include "tests/toolkit/qt/layout_pixels.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "ui/main_layout.h"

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
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<bool>("autoSize");
    for (const ControlLayout& control : mainLayout().controls)
        QTest::newRow(control.name.c_str())
            << QString::fromStdString(control.name)
            << QString::fromStdString(control.container.empty() ? "Main" : control.container)
            << pixelsOf(control) << control.autoSize;
}

// Every control lies in its container at its place and size, a self-sizing one at its place.
void MainWindowLayoutTest::controlHasItsPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, pixels);
    QFETCH(bool, autoSize);
    test::MainUnderTest main;
    main.load();

    const auto& widget = main.control<QWidget>(name);
    QCOMPARE(widget.parentWidget()->objectName(), container);
    if (autoSize) {
        QCOMPARE(widget.pos(), pixels.topLeft());
        QCOMPARE(widget.size(), widget.sizeHint());
    } else {
        QCOMPARE(widget.geometry(), pixels);
    }
}

void MainWindowLayoutTest::controlIsNamedForTheUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accessibleName");
    for (const ControlLayout& control : mainLayout().controls)
        QTest::newRow(control.name.c_str())
            << QString::fromStdString(control.name) << QString::fromStdString(control.caption)
            << QString::fromStdString(control.accessibleName);
}

// Frames, buttons and the label show their captions; screen readers get every control's name.
void MainWindowLayoutTest::controlIsNamedForTheUser()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, accessibleName);
    test::MainUnderTest main;
    main.load();

    const auto& widget = main.control<QWidget>(name);
    QCOMPARE(widget.accessibleName(), accessibleName);
    if (const QString shown = captionShown(widget); !shown.isNull())
        QCOMPARE(shown, caption);
}

void MainWindowLayoutTest::windowHasAFixedFrameWithoutMaximize()
{
    test::MainUnderTest main;
    main.load();

    const QWidget& window = main.window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Sorvane"));
    QCOMPARE(window.size(), QSize(366, 350));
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

    const QPoint offset = main.window().frameGeometry().center() -
                          main.window().screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 1,
             qPrintable(QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y())));
}

void MainWindowLayoutTest::nameBoxOffersThePlaylistNameCentred()
{
    test::MainUnderTest main;
    main.load();

    const auto& name = main.control<QLineEdit>(QStringLiteral("Text1"));
    QCOMPARE(name.text(), QStringLiteral("Playme.m3u"));
    QCOMPARE(name.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Tab visits the controls in their order, leaving out frames, the label and the hidden list.
void MainWindowLayoutTest::focusStartsOnDrive1AndTabFollowsTheOrder()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Drive1"));

    QStringList visited;
    for (int press = 0; press < 8; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Dir1", "Command1", "Command2", "Drive2", "Dir2", "Command3",
                                   "Text1", "Drive1"}));
}

void MainWindowLayoutTest::fileListIsNeverShownNorFocused()
{
    test::MainUnderTest main;
    QVERIFY(main.open());

    const auto& files = main.control<QWidget>(QStringLiteral("File1"));
    QVERIFY(!files.isVisible());
    QCOMPARE(files.focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
