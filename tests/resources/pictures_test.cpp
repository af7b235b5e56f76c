#include <QFile>
#include <QImage>
#include <QImageReader>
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
    void windowsIconHoldsTheSmallIcon();
};

void PicturesTest::pictureLoadsAtItsSize_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");

    QTest::newRow("icon") << ":/sorvane/sorvane.png" << QSize(32, 32);
    QTest::newRow("about picture") << ":/sorvane/about.png" << QSize(213, 208);
    for (const char* place :
         {"folder-open", "folder-closed", "drive-fixed", "drive-removable", "drive-network"}) {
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
    QVERIFY2(!image.isNull(), qPrintable(resource));
    QCOMPARE(image.size(), size);
}

void PicturesTest::iconHasAtMostSixteenColours()
{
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

void PicturesTest::windowsIconHoldsTheSmallIcon()
{
    QImageReader reader(SORVANE_RESOURCES_DIR "/sorvane.ico");
    const QImage first = reader.read();
    QVERIFY2(!first.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(first.size(), QSize(32, 32));
    QCOMPARE(first.convertToFormat(QImage::Format_ARGB32),
             QImage(":/sorvane/sorvane.png").convertToFormat(QImage::Format_ARGB32));
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_test.moc"
