/*
 * Checks both directions of the text box's conversion: typed text comes out as UTF-8 bytes, and
 * UTF-8 bytes set from code are shown as characters.
 */
#include "qt_text_box.h"

#include <QLineEdit>
#include <QTest>

using namespace sorvane;

namespace {

// Key presses carrying each character, as a keyboard sends them; keyClicks takes only ASCII.
void type(QWidget& widget, const QString& text)
{
    // Goes by UTF-16 unit, so a character above U+FFFF would arrive as two presses; the rows below
    // hold none.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}

} // namespace

class TextBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedTextIsGivenAsFileNameBytes_data();
    void typedTextIsGivenAsFileNameBytes();
    void textSetFromCodeIsShownDecoded();
};

void TextBoxTest::typedTextIsGivenAsFileNameBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "Playme.m3u" << QByteArray("Playme.m3u");
    // The é is U+00E9, which UTF-8 writes as the two bytes C3 A9, so eight characters give nine
    // bytes.
    QTest::newRow("accented") << QString::fromUtf8("Café.m3u") << QByteArray("Caf\xc3\xa9.m3u");
    // Guards against trimming: the two leading spaces and the trailing one must come back.
    QTest::newRow("spaces kept") << "  my list.m3u " << QByteArray("  my list.m3u ");
}

void TextBoxTest::typedTextIsGivenAsFileNameBytes()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QWidget parent;
    QtTextBox box(parent);

    type(box.widget(), typed);

    QCOMPARE(box.Text(), bytes.toStdString());
}

void TextBoxTest::textSetFromCodeIsShownDecoded()
{
    QWidget parent;
    QtTextBox box(parent);

    box.setText("Caf\xc3\xa9.m3u");

    QCOMPARE(box.widget().text(), QString::fromUtf8("Café.m3u"));
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
