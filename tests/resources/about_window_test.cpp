/*
 * Checks how the About window behaves when opened from Main, and how it is laid out and looks. The
 * behaviour tests go through ModalVisit, which presses the About button and runs a callback while
 * that press is still inside the modal loop. The callbacks act on the window and store what they
 * see in locals, which are checked after the loop has ended. The layout and picture tests
 * construct About directly instead and look up its widgets by name.
 */
#include "tests/toolkit/qt/layout_pixels.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "toolkit/qt/qt_window.h"
#include "ui/about.h"
#include "ui/about_layout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>

using namespace sorvane;
using sorvane::test::pixelsOf;

namespace {

// Premultiplied, as a pixmap holds it, so that faint edge pixels compare alike.
QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A click as the window system delivers it, so that a window blocked by a modal one drops it.
void clickThroughWindow(QWidget& widget)
{
    // A widget's window has a handle only once its native window has been created, so the window
    // must have been shown before. The event goes to the window, so the point is the widget's
    // centre in window coordinates.
    QWindow* window = widget.window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      widget.mapTo(widget.window(), widget.rect().center()));
}

// Goes to the window and not to a widget, so the key reaches whatever has the focus there, or
// nothing while a modal window blocks it.
void keyThroughWindow(QWidget& window, Qt::Key key)
{
    QTest::keyClick(window.windowHandle(), key);
}

// Presses About on Main and runs inspect on the About window while its modal loop runs. A window
// that inspect leaves open is closed afterwards, so that a failing test never hangs.
class ModalVisit
{
public:
    explicit ModalVisit(test::MainUnderTest& main) : m_main(main) {}

    // The callback is queued before the press, because the press does not return until About has
    // closed. The timer then fires inside About's own event loop. The visit must outlive that
    // loop, as the timer uses it through this.
    void run(const std::function<void(QWidget& about)>& inspect)
    {
        QTimer::singleShot(0, [this, inspect] {
            // The pointer clears itself when the window is deleted, which may happen during the
            // wait or within inspect; the checks on it before and after rely on that.
            QPointer<QWidget> about = QApplication::activeModalWidget();
            // Not qWaitForWindowActive: a window counts as active there as soon as the window it
            // is the transient of is, before it has taken the focus itself.
            if (!about ||
                !QTest::qWaitFor([&] { return about && QApplication::activeWindow() == about; }))
                return;
            // pressReturned is set only after the click has come back, so it is still false here
            // when the press is waiting in the modal loop. A window opened without blocking would
            // find it true.
            aboutWasOpenWhileAboutPressRan = !pressReturned;
            inspect(*about);
            if (about && about->isVisible())
                about->close();
        });
        clickThroughWindow(m_main.control<QPushButton>(QStringLiteral("Command3")));
        pressReturned = true;
    }

    // Stays false when About never became active, so checking it also catches a visit in which
    // inspect did not run.
    bool aboutWasOpenWhileAboutPressRan = false;
    bool pressReturned = false;

private:
    test::MainUnderTest& m_main;
};

} // namespace

// QTest takes the rows for a slot from the slot of the same name ending in _data, and runs the
// test once for each row.
class AboutWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensModallyFromTheAboutButton();
    void startsCentredOverMainWithFocusOnOk();
    void mainIgnoresClicksAndKeysMeanwhile();
    void closesAtOnce_data();
    void closesAtOnce();
    void eachPressGivesAFreshWindow();
    void controlStandsAtItsPlace_data();
    void controlStandsAtItsPlace();
    void windowIsSizableWithItsClientArea();
    void pictureShowsTheAboutPicture();
    void windowShowsTheProgramIcon_data();
    void windowShowsTheProgramIcon();
};

void AboutWindowTest::opensModallyFromTheAboutButton()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    ModalVisit visit(main);
    QString title;
    Qt::WindowModality modality = Qt::NonModal;
    QPointer<QWidget> shown;

    visit.run([&](QWidget& about) {
        title = about.windowTitle();
        modality = about.windowModality();
        // A QPointer turns null once its window is destroyed, which tells a deleted window from
        // one that is merely hidden.
        shown = &about;
    });

    QVERIFY(visit.aboutWasOpenWhileAboutPressRan);
    QCOMPARE(title, QStringLiteral("About Sorvane 1.0"));
    QCOMPARE(modality, Qt::ApplicationModal);
    QVERIFY2(!shown, "the About window outlives its showing");
    QVERIFY(main.main().window().isLoaded());
}

void AboutWindowTest::startsCentredOverMainWithFocusOnOk()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    ModalVisit visit(main);
    // Starts far off centre, so the check fails if the callback does not run.
    QPoint offset(1000, 1000);
    QString focused;

    visit.run([&](QWidget& about) {
        offset = about.frameGeometry().center() - main.window().frameGeometry().center();
        if (QApplication::focusWidget())
            focused = QApplication::focusWidget()->objectName();
    });

    // One pixel is allowed because QRect's centre is in whole pixels: a frame 10 wide starting at
    // 0 has its centre at 4. The Manhattan length adds both directions, so only one of them may be
    // off.
    QVERIFY2(offset.manhattanLength() <= 1,
             qPrintable(QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y())));
    // This is About's own Command1, the OK button. Main has a control of the same name.
    QCOMPARE(focused, QStringLiteral("Command1"));
}

// Clicks and keys that would close Main or generate a playlist do nothing while About is open;
// once it has closed, the same clicks and keys reach Main.
void AboutWindowTest::mainIgnoresClicksAndKeysMeanwhile()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    ModalVisit visit(main);
    bool aboutStayedOpen = false;

    visit.run([&](QWidget& about) {
        clickThroughWindow(main.control<QPushButton>(QStringLiteral("Command1")));
        clickThroughWindow(main.control<QPushButton>(QStringLiteral("Command2")));
        keyThroughWindow(main.window(), Qt::Key_Escape);
        keyThroughWindow(main.window(), Qt::Key_Return);
        // Lets waiting events run, so that a click or key that did get through to Main shows its
        // effect before the check.
        QTest::qWait(50);
        aboutStayedOpen = about.isVisible() && QApplication::activeModalWidget() == &about;
    });

    QVERIFY(aboutStayedOpen);
    QVERIFY(main.main().window().isLoaded());
    QVERIFY(main.messages.shown().empty());
    QVERIFY(!std::filesystem::exists(main.drive.path() / "Playme.m3u"));

    // Command2 and Esc now take effect, which shows that the earlier ones were blocked and not
    // just badly aimed.
    clickThroughWindow(main.control<QPushButton>(QStringLiteral("Command2")));
    QCOMPARE(main.messages.shown().size(), 1u);
    keyThroughWindow(main.window(), Qt::Key_Escape);
    QVERIFY(!main.main().window().isLoaded());
}

void AboutWindowTest::closesAtOnce_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close box";
}

void AboutWindowTest::closesAtOnce()
{
    QFETCH(QString, how);
    test::MainUnderTest main;
    QVERIFY(main.open());
    ModalVisit visit(main);
    bool closedAtOnce = false;

    visit.run([&](QWidget& about) {
        if (how == "click")
            clickThroughWindow(*about.findChild<QPushButton*>(QStringLiteral("Command1")));
        else if (how == "enter")
            keyThroughWindow(about, Qt::Key_Return);
        else if (how == "escape")
            keyThroughWindow(about, Qt::Key_Escape);
        else
            about.windowHandle()->close();
        // Read straight after the action, without waiting, and before ModalVisit closes a window
        // left open; read any later, it would not show what closed the window.
        closedAtOnce = !about.isVisible();
    });

    QVERIFY(closedAtOnce);
    QVERIFY(visit.pressReturned);
    QVERIFY(main.main().window().isLoaded());
}

// What the user changed in one showing is gone in the next: the window comes back at its size.
void AboutWindowTest::eachPressGivesAFreshWindow()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    QPointer<QWidget> first;
    QPointer<QWidget> second;
    QSize secondSize;

    // The temporary visit lasts to the end of this statement, and run comes back only after the
    // modal loop in which its timer fires.
    ModalVisit(main).run([&](QWidget& about) {
        first = &about;
        // Differs from the starting size in both directions, so a size carried over would show in
        // the second visit.
        about.resize(400, 450);
    });
    QVERIFY(!first);
    ModalVisit(main).run([&](QWidget& about) {
        second = &about;
        secondSize = about.size();
    });

    QVERIFY(!second);
    QCOMPARE(secondSize, QSize(257, 317));
}

void AboutWindowTest::controlStandsAtItsPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<bool>("autoSize");
    // The rows are read from the layout, so a control added there is tested without a change here.
    for (const ControlLayout& control : aboutLayout().controls)
        QTest::newRow(control.name.c_str())
            << QString::fromStdString(control.name) << pixelsOf(control) << control.autoSize;
}

// Each control at its place and size; the picture box at its place, sized to its picture.
void AboutWindowTest::controlStandsAtItsPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QFETCH(bool, autoSize);
    test::MainUnderTest main;
    About about(main.toolkit());

    // A cast to a reference throws if the window is not a QtWindow, so no null check is needed.
    const auto& window = dynamic_cast<QtWindow&>(about.window()).widget();
    const auto* widget = window.findChild<QWidget*>(name);
    QVERIFY(widget);
    // Positions are relative to the parent, so they match the layout's only for a direct child of
    // the window.
    QCOMPARE(widget->parentWidget(), &window);
    if (autoSize) {
        // For such a control only the place comes from the layout; its size must be the one the
        // widget itself asks for.
        QCOMPARE(widget->pos(), pixels.topLeft());
        QCOMPARE(widget->size(), widget->sizeHint());
    } else {
        QCOMPARE(widget->geometry(), pixels);
    }
}

void AboutWindowTest::windowIsSizableWithItsClientArea()
{
    test::MainUnderTest main;
    About about(main.toolkit());

    const auto& window = dynamic_cast<QtWindow&>(about.window()).widget();
    // The size of a widget leaves out the window frame, so this is the client area.
    QCOMPARE(window.size(), QSize(257, 317));
    // A window of fixed size has its minimum and maximum equal.
    QVERIFY(window.minimumSize() != window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
}

void AboutWindowTest::pictureShowsTheAboutPicture()
{
    test::MainUnderTest main;
    About about(main.toolkit());

    const auto& window = dynamic_cast<QtWindow&>(about.window()).widget();
    const auto* picture = window.findChild<QLabel*>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(213, 208));
    QCOMPARE(premultiplied(picture->pixmap().toImage()),
             premultiplied(QImage(":/sorvane/about.png")));
}

void AboutWindowTest::windowShowsTheProgramIcon_data()
{
    QTest::addColumn<bool>("about");

    QTest::newRow("Main") << false;
    QTest::newRow("About") << true;
}

void AboutWindowTest::windowShowsTheProgramIcon()
{
    QFETCH(bool, about);
    test::MainUnderTest main;
    main.load();
    About aboutWindow(main.toolkit());

    const QWidget& window =
        about ? dynamic_cast<QtWindow&>(aboutWindow.window()).widget() : main.window();
    const QIcon icon = window.windowIcon();
    // Checked first, so that a missing icon is reported as such and not as a difference between
    // pictures.
    QVERIFY(!icon.isNull());
    // Images of different sizes are unequal, so the icon must give back the picture unscaled.
    QCOMPARE(premultiplied(icon.pixmap(32, 32).toImage()),
             premultiplied(QImage(":/sorvane/sorvane.png")));
}

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
