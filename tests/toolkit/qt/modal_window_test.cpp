#include "runtime/window.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "tests/toolkit/qt/once_modal.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace sorvane;
using sorvane::test::onceModal;

class ModalWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aboutReturnsOnceUnloaded_data();
    void aboutReturnsOnceUnloaded();
    void aboutOpensWhileTheDrivesCannotBeRead();
    void aboutBelongsToMainWhileAnotherWindowIsActive();
};

void ModalWindowTest::aboutReturnsOnceUnloaded_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("OK pressed") << "OK";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("close box") << "close";
}

// About opens modal to the whole program, tied to Main as its transient window and centred over
// it, with the focus on OK; About in Main returns once About is unloaded, by its OK button, by
// Enter or by its close box.
void ModalWindowTest::aboutReturnsOnceUnloaded()
{
    QFETCH(QString, way);
    test::MainUnderTest main;
    QVERIFY(main.open());
    QString modalName;
    Qt::WindowModality modality = Qt::NonModal;
    QString focused;
    QPoint offCentre;
    const QWindow* owner = nullptr;
    onceModal([&](QWidget& about) {
        modalName = about.objectName();
        modality = about.windowModality();
        owner = about.windowHandle()->transientParent();
        focused = QApplication::focusWidget()->objectName();
        offCentre = about.frameGeometry().center() - main.window().frameGeometry().center();
        if (way == "OK")
            QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        else if (way == "Enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            about.close();
    });

    QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command3")), Qt::LeftButton);

    QCOMPARE(modalName, QStringLiteral("About"));
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(owner, main.window().windowHandle());
    QCOMPARE(focused, QStringLiteral("Command1"));
    QVERIFY(offCentre.manhattanLength() <= 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(main.main().window().isLoaded());
    QVERIFY(main.messages.shown().empty());
}

// About holds no drive controls, so it never reads the drives.
void ModalWindowTest::aboutOpensWhileTheDrivesCannotBeRead()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    main.volumes.setUnreadable(true);
    QString modalName;
    onceModal([&](QWidget& about) {
        modalName = about.objectName();
        about.close();
    });

    QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command3")), Qt::LeftButton);

    QCOMPARE(modalName, QStringLiteral("About"));
    QVERIFY(main.messages.shown().empty());
}

// A click that arrives while the focus moves to another window still opens About over Main, tied
// to it, rather than as a window of its own.
void ModalWindowTest::aboutBelongsToMainWhileAnotherWindowIsActive()
{
    test::MainUnderTest main;
    QVERIFY(main.open());
    QWidget other;
    other.setGeometry(main.window().geometry().translated(400, 300));
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    const QWindow* owner = nullptr;
    QPoint offCentre;
    onceModal([&](QWidget& about) {
        owner = about.windowHandle()->transientParent();
        offCentre = about.frameGeometry().center() - main.window().frameGeometry().center();
        about.close();
    });

    QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command3")), Qt::LeftButton);

    QCOMPARE(owner, main.window().windowHandle());
    QVERIFY(offCentre.manhattanLength() <= 1);
}

QTEST_MAIN(ModalWindowTest)
#include "modal_window_test.moc"
