// The Qt drive choosers as a drive answers with its label once Main has shown.
#include "tests/support/gate.h"
#include "tests/support/temporary_folder.h"
#include "tests/toolkit/qt/main_under_test.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace sorvane;

class DriveAnswersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aLabelComingLaterShowsInBothChoosersAsOneDrive();
};

// Both choosers stand on the working folder's drive, which answers only once the test lets it:
// they show its label in the same step, and Generate still sees one drive, so the playlist lists
// bare names.
void DriveAnswersTest::aLabelComingLaterShowsInBothChoosersAsOneDrive()
{
    test::MainUnderTest main;
    main.drive.write("a.mp3", "first");
    const auto gate = std::make_shared<test::Gate>();
    main.volumes.answerWith([gate](const Volume& listed) {
        gate->pass();
        Volume answer = listed;
        answer.text += nativeText(" [MUSIC]");
        return answer;
    });
    QVERIFY(main.open());
    auto& drive1 = main.control<QComboBox>(QStringLiteral("Drive1"));
    auto& drive2 = main.control<QComboBox>(QStringLiteral("Drive2"));
    QCOMPARE(drive1.currentText(), QStringLiteral("C"));

    gate->open();
    QTRY_COMPARE(drive1.currentText(), QStringLiteral("C [MUSIC]"));
    QCOMPARE(drive2.currentText(), QStringLiteral("C [MUSIC]"));
    QCOMPARE(drive1.count(), 1);
    QCOMPARE(drive2.count(), 1);

    QTest::mouseClick(&main.control<QPushButton>(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(test::readFile(main.drive.path() / "Playme.m3u"), "a.mp3\r\n");
    QCOMPARE(main.messages.shown().size(), 1u);
}

QTEST_MAIN(DriveAnswersTest)
#include "drive_answers_test.moc"
