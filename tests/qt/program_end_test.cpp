#include "runtime/window.h"
#include "tests/qt/main_under_test.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

using namespace sorvane;

class ProgramEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closingMainEndsTheProgram_data();
    void closingMainEndsTheProgram();
};

void ProgramEndTest::closingMainEndsTheProgram_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Close pressed") << "Close";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close box";
}

// Main is the last window: once it is unloaded, the toolkit's event loop returns.
void ProgramEndTest::closingMainEndsTheProgram()
{
    QFETCH(QString, way);
    test::MainUnderTest main;
    QVERIFY(main.open());
    QTimer::singleShot(0, &main.window(), [&] {
        if (way == "Close")
            QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        else if (way == "Esc")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            main.window().close();
    });
    // A program that does not end fails here rather than hanging the test run.
    QTimer::singleShot(10000, qApp, [] { std::abort(); });

    QCOMPARE(main.toolkit().run(), 0);
    QVERIFY(!main.main().window().isLoaded());
}

QTEST_MAIN(ProgramEndTest)
#include "program_end_test.moc"
