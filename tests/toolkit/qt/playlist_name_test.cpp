/*
 * Pastes a name with a NUL inside into the real name box, clicks Generate, and checks that one
 * error is reported and the folder stays as it was.
 */
#include "tests/toolkit/qt/main_under_test.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace sorvane;

// What reaches the generator from the real name box.
class PlaylistNameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pastedNulIsRefusedAndNothingIsTouched();
};

// Cut at the NUL, the name would be "a.mp3": the music file itself.
void PlaylistNameTest::pastedNulIsRefusedAndNothingIsTouched()
{
    test::MainUnderTest main;
    main.drive.write("a.mp3", "music");
    QVERIFY(main.open());
    auto& name = main.control<QLineEdit>(QStringLiteral("Text1"));
    // The NUL is added as a QChar of its own between the two literals: 5 + 1 + 4 = 10 characters.
    QApplication::clipboard()->setText(QStringLiteral("a.mp3") + QChar(0) + QStringLiteral(".m3u"));
    name.setFocus();
    name.selectAll();

    QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
    // Shows that the NUL survived the paste; had the box dropped it, the rest would test an
    // ordinary name.
    QCOMPARE(name.text().size(), 10);
    QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);

    QCOMPARE(main.messages.shown().size(), 1u);
    QCOMPARE(main.messages.shown()[0].text, "The playlist name holds the control character "
                                            "U+0000, which no file name may hold.");
    QCOMPARE(main.messages.shown()[0].buttons, MessageBox::OkOnly | MessageBox::Critical);
    QCOMPARE(test::readFile(main.drive.path() / "a.mp3"), "music");
    // One entry, the song itself, means that no playlist or leftover file was created beside it.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(main.drive.path()), {}), 1);
}

QTEST_MAIN(PlaylistNameTest)
#include "playlist_name_test.moc"
