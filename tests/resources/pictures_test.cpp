/*
 * Checks the pictures reached through Qt's resource paths and the icon file found on disk through
 * SORVANE_RESOURCES_DIR. Resource pictures are decoded and compared by size, colours or content.
 * The icon file is examined from two sides: its directory is parsed byte by byte, and QImageReader
 * decodes its pictures, so the two views have to agree.
 */
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPair>
#include <QSet>
#include <QTest>

// The pictures built into the program and its choosers, and the Windows icon beside them.
class PicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureLoadsAtItsSize_data();
    void pictureLoadsAtItsSize();
    void iconHasAtMostSixteenColours();
    void scalableIconIsBuiltIn();
    void windowsIconHoldsTheLargeIconFirst();
    void windowsIconHoldsEachSizeWindowsAsksFor();
};

// Qt Test pairs this with pictureLoadsAtItsSize by the _data suffix and runs that test once for
// each row added here, so the two must be renamed together.
void PicturesTest::pictureLoadsAtItsSize_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");

    QTest::newRow("icon") << ":/sorvane/sorvane.png" << QSize(32, 32);
    QTest::newRow("about picture") << ":/sorvane/about.png" << QSize(213, 208);
    for (const char* place :
         {"folder-open", "folder-closed", "drive-fixed", "drive-removable", "drive-network"}) {
        // Five places in two sizes make ten rows; "drive-fixed" with 16 becomes the row
        // "drive-fixed 16" and loads ":/sorvane/places/drive-fixed-16.png".
        for (const int size : {16, 32})
            QTest::addRow("%s %d", place, size)
                << QStringLiteral(":/sorvane/places/%1-%2.png").arg(QLatin1String(place)).arg(size)
                << QSize(size, size);
    }
}

void PicturesTest::pictureLoadsAtItsSize()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);

    const QImage image(resource);
    // Checked before the size so that a failed load is reported with its path instead of as a 0 x
    // 0 picture.
    QVERIFY2(!image.isNull(), qPrintable(resource));
    QCOMPARE(image.size(), size);
}

void PicturesTest::iconHasAtMostSixteenColours()
{
    // In ARGB32 the alpha is part of each value, so two pixels that differ only in transparency
    // count as two colours.
    const QImage icon = QImage(":/sorvane/sorvane.png").convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));
}

void PicturesTest::scalableIconIsBuiltIn()
{
    QFile svg(":/sorvane/sorvane.svg");
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QVERIFY(svg.readAll().contains("viewBox=\"0 0 32 32\""));
}

void PicturesTest::windowsIconHoldsTheLargeIconFirst()
{
    QImageReader reader(SORVANE_RESOURCES_DIR "/sorvane.ico");
    const QImage first = reader.read();
    QVERIFY2(!first.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(first.size(), QSize(32, 32));
    // Both sides are converted because QImage treats pictures of different pixel formats as
    // unequal, even when they look the same.
    QCOMPARE(first.convertToFormat(QImage::Format_ARGB32),
             QImage(":/sorvane/sorvane.png").convertToFormat(QImage::Format_ARGB32));
}

// The icon's directory, read from the file: the 32 x 32 picture in 16 colours, then the small
// icon at 96, 120 and 144 DPI and the large one at 144 DPI, each in 16 colours, and a true-colour
// picture for large views. Each picture decodes at the size the directory gives it.
void PicturesTest::windowsIconHoldsEachSizeWindowsAsksFor()
{
    QFile file(SORVANE_RESOURCES_DIR "/sorvane.ico");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Plain char may be signed; without the cast a byte of 128 or more would turn negative and
    // spoil the sums below.
    const auto byte = [&bytes](int at) { return static_cast<unsigned char>(bytes.at(at)); };
    // Words are stored low byte first: the bytes 1, 0 give 1, and 0, 1 give 256.
    const auto word = [&byte](int at) { return byte(at) | byte(at + 1) << 8; };
    QVERIFY(bytes.size() >= 6);
    QCOMPARE(word(2), 1); // an icon, not a cursor
    const int count = word(4);
    // Six bytes of header and 16 for each entry: six entries need 102 bytes. Checking first keeps
    // the reads below inside the array.
    QVERIFY(bytes.size() >= 6 + 16 * count);

    QList<QPair<int, int>> sizesAndDepths;
    for (int entry = 0; entry < count; ++entry) {
        const int at = 6 + 16 * entry;
        // A width of 0 stands for 256.
        sizesAndDepths.append({byte(at) ? byte(at) : 256, word(at + 6)});
    }
    // Pairs of width and bits per pixel, in file order; 4 bits give 16 colours. The large icon at
    // 144 DPI is 32 * 144 / 96 = 48 wide.
    const QList<QPair<int, int>> expected{{32, 4}, {16, 4}, {20, 4}, {24, 4}, {48, 4}, {256, 32}};
    QCOMPARE(sizesAndDepths, expected);

    QImageReader reader(SORVANE_RESOURCES_DIR "/sorvane.ico");
    QCOMPARE(reader.imageCount(), count);
    for (int entry = 0; entry < count; ++entry) {
        // Jumping by index ties each decoded picture to the directory entry at the same position.
        QVERIFY(reader.jumpToImage(entry));
        const int size = sizesAndDepths.at(entry).first;
        QCOMPARE(reader.read().size(), QSize(size, size));
    }
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_test.moc"
