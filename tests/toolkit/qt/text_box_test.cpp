/*
 * Checks how file names pass between a text box's characters and bytes. Two tests go through a
 * real QtTextBox: keys in and bytes out, then bytes in and the widget's text out. The other two
 * call the encoding and decoding functions directly with a named character set, so that they do
 * not depend on the one the process runs in. Where a test has a slot of the same name ending in
 * _data, Qt Test runs it once for each row made there.
 */
#include "system/error.h"
#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/qt_text_box.h"

#include <QLineEdit>
#include <QTest>

using namespace sorvane;

namespace {

// Key presses carrying each character, as a keyboard sends them; keyClicks takes only ASCII.
void type(QWidget& widget, const QString& text)
{
    // Goes by UTF-16 units, so a character beyond U+FFFF would arrive as two key events, one for
    // each surrogate.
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
    void textIsEncodedInTheCharacterSet_data();
    void textIsEncodedInTheCharacterSet();
    void bytesAreDecodedFromTheCharacterSet_data();
    void bytesAreDecodedFromTheCharacterSet();
};

void TextBoxTest::typedTextIsGivenAsFileNameBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << "Playme.m3u" << QByteArray("Playme.m3u");
    // é is U+00E9, the bytes C3 A9 in UTF-8. The dot ends the second escape; a hexadecimal digit
    // there would be read as part of it.
    QTest::newRow("accented") << QString::fromUtf8("Café.m3u") << QByteArray("Caf\xc3\xa9.m3u");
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

    // Read from the widget and not through box.Text(), which gives bytes again: C3 A9 must show as
    // one é.
    QCOMPARE(box.widget().text(), QString::fromUtf8("Café.m3u"));
}

void TextBoxTest::textIsEncodedInTheCharacterSet_data()
{
    QTest::addColumn<QString>("characterSet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure"); // empty when the text can be written
    const QString music = QString::fromUtf8("Müsik.m3u");
    QTest::newRow("UTF-8") << "UTF-8" << music << QByteArray("M\xc3\xbcsik.m3u") << QString();
    // ü is U+00FC: the single byte FC here, but C3 BC in UTF-8.
    QTest::newRow("ISO-8859-1") << "ISO-8859-1" << music << QByteArray("M\xfcsik.m3u") << QString();
    // This is glibc's name for the C locale's ASCII, which has no ü, yet the UTF-8 bytes are
    // expected and no failure.
    QTest::newRow("C locale, as UTF-8")
        << "ANSI_X3.4-1968" << music << QByteArray("M\xc3\xbcsik.m3u") << QString();
    QTest::newRow("character ISO-8859-1 lacks")
        << "ISO-8859-1" << QString::fromUtf8("Ωmega.m3u") << QByteArray()
        << QString::fromUtf8("The name Ωmega.m3u cannot be written in this system's character "
                             "set ISO-8859-1.");
}

void TextBoxTest::textIsEncodedInTheCharacterSet()
{
    QFETCH(QString, characterSet);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);

    try {
        const std::string encoded = encodeInCharacterSet(text, characterSet.toStdString());
        // Reached only when nothing was thrown, so a row that expects a failure fails here. An
        // unexpected Error fails in the handler, where its message is compared with an empty
        // string.
        QVERIFY2(failure.isEmpty(), "no failure raised");
        QCOMPARE(encoded, bytes.toStdString());
    } catch (const Error& error) {
        QCOMPARE(QString::fromStdString(error.what()), failure);
    }
}

void TextBoxTest::bytesAreDecodedFromTheCharacterSet_data()
{
    QTest::addColumn<QString>("characterSet");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString music = QString::fromUtf8("Müsik.m3u");
    QTest::newRow("UTF-8") << "UTF-8" << QByteArray("M\xc3\xbcsik.m3u") << music;
    QTest::newRow("ISO-8859-1") << "ISO-8859-1" << QByteArray("M\xfcsik.m3u") << music;
    QTest::newRow("C locale, as UTF-8")
        << "ANSI_X3.4-1968" << QByteArray("M\xc3\xbcsik.m3u") << music;
    // E9 opens a three-byte sequence in UTF-8 and nothing follows it, so one U+FFFD stands in its
    // place.
    QTest::newRow("byte that is no UTF-8")
        << "UTF-8" << QByteArray("caf\xe9") << QString::fromUtf8("caf\uFFFD");
    // The z after byte A1 must survive: an undecodable byte costs only itself.
    QTest::newRow("byte ISO-8859-8 leaves unassigned")
        << "ISO-8859-8" << QByteArray("a\xa1z") << QString::fromUtf8("a\uFFFDz");
}

void TextBoxTest::bytesAreDecodedFromTheCharacterSet()
{
    QFETCH(QString, characterSet);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    QCOMPARE(decodeFromCharacterSet(bytes.toStdString(), characterSet.toStdString()), text);
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
