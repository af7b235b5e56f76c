/*
 * Tests the real QtMessageBox, and Main's handling of a failed click through recorded messages.
 * show() does not return until its box is answered, so a test first starts a timer that polls
 * every 10 ms from within the box's own event loop. Once the box is up, the timer's lambda notes
 * what it shows, answers it and retires the timer; then show() returns and the checks run on the
 * notes. The test that clicks Generate needs no timer, because RecordingMessageBox answers at
 * once.
 */
#include "runtime/window.h"
#include "tests/toolkit/qt/main_under_test.h"
#include "toolkit/qt/qt_message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace sorvane;

namespace {

// Filled in while the box is open and compared after it has closed. If no box was seen, the empty
// title, text and button list remain and do not match what the tests expect.
struct BoxSeen
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QList<QMessageBox::StandardButton> buttons;
};

// Answers the next message box with OK as soon as it is up, remembering what it showed.
void answerNextBox(BoxSeen& seen)
{
    // Has to be started before show(), which blocks the caller. The timer keeps a reference to
    // seen, so seen must live until a box has been answered.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box yet: the timer stays alive and looks again at the next tick.
        if (!box)
            return;
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << box->standardButton(button);
        // Comes after the reading above, because the click closes the box and lets show() return.
        box->button(QMessageBox::Ok)->click();
        // Deferred deletion, since the timer is still running this lambda.
        poll->deleteLater();
    });
    poll->start(10);
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxShowsTheButtonsValue_data();
    void boxShowsTheButtonsValue();
    void questionOffersYesAndNoWithNoTheDefault_data();
    void questionOffersYesAndNoWithNoTheDefault();
    void failingClickShowsOneErrorAndCarriesOn();
    void boxHoldsItsTitleAndText_data();
    void boxHoldsItsTitleAndText();
    void boxBelongsToTheWindowNotYetActive();
};

void MessageBoxTest::boxShowsTheButtonsValue_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("OK only, no icon") << MessageBox::OkOnly << QMessageBox::NoIcon;
    // Button set and icon travel in one int, joined with a bitwise or, just as callers pass them
    // to show().
    QTest::newRow("critical") << (MessageBox::OkOnly | MessageBox::Critical)
                              << QMessageBox::Critical;
    QTest::newRow("information") << (MessageBox::OkOnly | MessageBox::Information)
                                 << QMessageBox::Information;
}

// One OK button, the icon of the buttons value, the text as plain text; OK is the answer.
void MessageBoxTest::boxShowsTheButtonsValue()
{
    QFETCH(int, buttons);
    QFETCH(QMessageBox::Icon, icon);
    BoxSeen seen;
    answerNextBox(seen);

    QtMessageBox box;
    // The "<b>" would count as markup if the box guessed the format; as plain text, it has to
    // appear as written.
    const int answer = box.show("Cannot create /music/<b>.m3u", buttons, "Completed");

    QCOMPARE(answer, MessageBox::ResultOk);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.title, QStringLiteral("Completed"));
    QCOMPARE(seen.text, QStringLiteral("Cannot create /music/<b>.m3u"));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

void MessageBoxTest::questionOffersYesAndNoWithNoTheDefault_data()
{
    QTest::addColumn<int>("key"); // pressed in the box, or 0 for a click on Yes
    QTest::addColumn<int>("answer");
    // The column holds ints, so the key is cast here and turned back into a Qt::Key before it is
    // sent.
    QTest::newRow("Enter takes the default") << int(Qt::Key_Return) << MessageBox::ResultNo;
    QTest::newRow("Esc answers no") << int(Qt::Key_Escape) << MessageBox::ResultNo;
    QTest::newRow("Yes clicked") << 0 << MessageBox::ResultYes;
}

void MessageBoxTest::questionOffersYesAndNoWithNoTheDefault()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    BoxSeen seen;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    auto* poll = new QTimer(qApp);
    // Capturing the locals by reference works because show() below keeps this function waiting
    // until the lambda has answered the box.
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->deleteLater();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << box->standardButton(button);
        // Read before the answer, so that it tells which button Enter would take even in the rows
        // that press something else.
        defaultButton = box->standardButton(box->defaultButton());
        if (key == 0)
            box->button(QMessageBox::Yes)->click();
        else
            QTest::keyClick(box, Qt::Key(key));
    });
    poll->start(10);

    QtMessageBox box;
    // DefaultButton2 picks the second button of the Yes and No pair, which is No.
    const int got =
        box.show("Replace it?",
                 MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2, "Sorvane");

    QCOMPARE(got, answer);
    QCOMPARE(seen.icon, QMessageBox::Question);
    // The order of buttons() is not fixed across platforms. Sorting by value puts Yes (0x4000)
    // before No (0x10000), the order expected below.
    std::sort(seen.buttons.begin(), seen.buttons.end());
    QCOMPARE(seen.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    QCOMPARE(defaultButton, QMessageBox::No);
}

// Generate with no playlist name fails: one error box, and the next Generate works.
void MessageBoxTest::failingClickShowsOneErrorAndCarriesOn()
{
    test::MainUnderTest main;
    main.drive.write("song.mp3", "music");
    QVERIFY(main.open());
    auto& name = main.control<QLineEdit>(QStringLiteral("Text1"));
    auto& generate = main.control<QPushButton>(QStringLiteral("Command2"));
    // Removes the name the box starts with, so that Generate has none to work with.
    name.clear();

    QTest::mouseClick(&generate, Qt::LeftButton);

    QCOMPARE(main.messages.shown().size(), 1u);
    QCOMPARE(main.messages.shown()[0].buttons, MessageBox::OkOnly | MessageBox::Critical);
    QCOMPARE(main.messages.shown()[0].title, "Sorvane");
    // The error must leave the window loaded, or the second click would have nothing to act on.
    QVERIFY(main.main().window().isLoaded());

    QTest::keyClicks(&name, QStringLiteral("list.m3u"));
    QTest::mouseClick(&generate, Qt::LeftButton);
    // The list of recorded messages grows: the error stays at index 0 and the success message
    // follows at index 1.
    QCOMPARE(main.messages.shown().size(), 2u);
    QCOMPARE(main.messages.shown()[1].text, "Playlist generated.");
    // The playlist lands in the working folder, beside the song, and its line ends in CR LF on
    // every platform.
    QCOMPARE(test::readFile(main.drive.path() / "list.m3u"), "song.mp3\r\n");
}

void MessageBoxTest::boxHoldsItsTitleAndText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("titlePoints"); // the title bar's font size; 0 leaves it as it is
    QTest::newRow("the success box") << "Completed"
                                     << "Playlist generated." << 0;
    QTest::newRow("a large title bar font") << "Completed"
                                            << "Playlist generated." << 24;
    // The "\n" after "generated." is a real line break; the doubled backslashes in the names put a
    // visible backslash and letter into the text. Three names and "1 more" make up the 4 files.
    QTest::newRow("the success box with the names left out")
        << "Completed"
        << "Playlist generated.\n4 files were left out, since their names hold a line break, "
           "which no playlist line can hold: \"a\\nline feed.mp3\", \"b\\rreturn.mp3\", "
           "\"c\\x1b\\t\\r\\n.mp3\" and 1 more."
        << 0;
    QTest::newRow("a long title over a short text") << "Sorvane could not write the playlist"
                                                    << "Stopped." << 0;
    QTest::newRow("a long text") << "Sorvane"
                                 << "Cannot create /home/anna/Music/Albums/Live Recordings/"
                                    "Autumn Tour/Playme.m3u: Permission denied."
                                 << 0;
    // Starts at 6 characters and grows by 26 a turn, so it stops after 154 turns at 6 + 154 * 26 =
    // 4010.
    QString deepFolder = QStringLiteral("/music");
    while (deepFolder.size() < 4000)
        deepFolder += QStringLiteral("/RecordingsOfTheAutumnTour");
    QTest::newRow("a path longer than any screen is wide")
        << "Sorvane"
        << "Cannot read " + deepFolder + "/01 Opening.mp3: File name too long." << 0;
}

// As wide as the title bar needs for the whole title, in the title bar's font, and with room for
// every line of the text.
void MessageBoxTest::boxHoldsItsTitleAndText()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, titlePoints);
    // The font is set for the whole application, so the old one is kept to be put back for the
    // rows that follow.
    const QFont titleFontBefore = QApplication::font("QMdiSubWindowTitleBar");
    QFont titleFont = titleFontBefore;
    if (titlePoints > 0)
        titleFont.setPointSize(titlePoints);
    QApplication::setFont(titleFont, "QMdiSubWindowTitleBar");
    int boxWidth = 0;
    bool textFits = false;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box can be the active modal widget before it is visible, so the lambda waits for both
        // before it measures.
        if (!box || !box->isVisible())
            return;
        boxWidth = box->width();
        // The name QMessageBox itself gives to the label that holds its text.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // The text fits if the label is at least as wide as its minimum and, when it wraps, as
        // tall as its lines need at that width. A missing label counts as not fitting.
        textFits = label && label->width() >= label->minimumSizeHint().width() &&
                   (!label->wordWrap() || label->height() >= label->heightForWidth(label->width()));
        box->button(QMessageBox::Ok)->click();
        poll->deleteLater();
    });
    poll->start(10);

    QtMessageBox().show(text.toStdString(), MessageBox::Information, title.toStdString());
    // Put back before the checks, since a failing QVERIFY2 returns from the function at once.
    QApplication::setFont(titleFontBefore, "QMdiSubWindowTitleBar");

    // Beside the title: the window's icon and three buttons, each some 1.5 lines wide.
    const QFontMetrics titleMetrics(titleFont);
    QVERIFY2(boxWidth >= titleMetrics.horizontalAdvance(title) + 6 * titleMetrics.height(),
             qPrintable(QString::number(boxWidth)));
    QVERIFY(textFits);
}

// As at start-up: the window has just been shown, and the window manager has not activated it.
void MessageBoxTest::boxBelongsToTheWindowNotYetActive()
{
    QWidget window;
    window.show();
    // Confirms the starting condition: no event loop has run since show(), and with no active
    // window the box has to find its owner in another way.
    QVERIFY(QApplication::activeWindow() == nullptr);
    const QWidget* owner = nullptr;
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [&owner, poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The parent is noted while the box still exists; afterwards the pointer is just compared
        // with the window's address.
        owner = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
        poll->deleteLater();
    });
    poll->start(10);

    QtMessageBox().show("Cannot read the files of /music: Permission denied.", MessageBox::Critical,
                        "Sorvane");

    QCOMPARE(owner, &window);
}

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
