// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The page pictures: every compiled-in JPEG decodes and is coded as intended (read from its
// own markers), each page's picture box is filled edge to edge, and a picture is decoded
// once per page, when the page is built.

#include "app/application.h"
#include "screens/look.h"
#include "screens/pictures.h"
#include "screens/stretchedpicture.h"
#include "screens/windowbuilder.h"
#include "testapp.h"

#include <QFile>
#include <QImageReader>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Skyvane;

Q_DECLARE_METATYPE(Skyvane::WindowId)

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installLook(); }
    void resourcesAreCodedAsIntended_data();
    void resourcesAreCodedAsIntended();
    void pictureFillsItsBox_data();
    void pictureFillsItsBox();
    void decodedAtDevicePixels();
    void decodedOncePerPage();
};

namespace {

struct JpegInfo
{
    bool jfif = false;
    bool progressive = false;
    int width = 0, height = 0, components = 0;
};

// Walks the marker segments up to the start of frame.
JpegInfo readMarkers(const QByteArray &jpeg)
{
    JpegInfo info;
    const auto byte = [&](qsizetype i) { return i < jpeg.size() ? quint8(jpeg[i]) : 0; };
    qsizetype i = 2; // after SOI
    while (i + 4 <= jpeg.size() && byte(i) == 0xFF) {
        const int marker = byte(i + 1);
        const int length = byte(i + 2) << 8 | byte(i + 3);
        if (marker == 0xE0 && jpeg.mid(i + 4, 5) == QByteArray("JFIF\0", 5))
            info.jfif = true;
        if (marker == 0xC0 || marker == 0xC2) {
            info.progressive = marker == 0xC2;
            info.height = byte(i + 5) << 8 | byte(i + 6);
            info.width = byte(i + 7) << 8 | byte(i + 8);
            info.components = byte(i + 9);
            break;
        }
        i += 2 + length;
    }
    return info;
}

} // namespace

void TestPictures::resourcesAreCodedAsIntended_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("components");
    QTest::addColumn<bool>("progressive");
    QTest::newRow("Sun") << "sun" << QSize(767, 767) << 3 << true;
    QTest::newRow("Mercury") << "mercury" << QSize(421, 720) << 1 << false;
    QTest::newRow("Venus") << "venus" << QSize(500, 536) << 3 << false;
    QTest::newRow("Earth") << "earth" << QSize(533, 533) << 3 << false;
    QTest::newRow("Mars") << "mars" << QSize(1552, 1552) << 3 << false;
    QTest::newRow("Jupiter") << "jupiter" << QSize(758, 858) << 3 << false;
    QTest::newRow("Saturn") << "saturn" << QSize(617, 480) << 3 << false;
    QTest::newRow("Uranus") << "uranus" << QSize(943, 540) << 3 << false;
    QTest::newRow("Neptune") << "neptune" << QSize(650, 650) << 3 << false;
    QTest::newRow("Pluto") << "pluto" << QSize(950, 494) << 3 << false;
}

void TestPictures::resourcesAreCodedAsIntended()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, components);
    QFETCH(bool, progressive);

    const QString path = QStringLiteral(":/pictures/%1.jpg").arg(name);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const JpegInfo info = readMarkers(file.readAll());
    QVERIFY(info.jfif);
    QCOMPARE(QSize(info.width, info.height), size);
    QCOMPARE(info.components, components);
    QCOMPARE(info.progressive, progressive);

    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.isGrayscale(), components == 1);
}

void TestPictures::pictureFillsItsBox_data()
{
    QTest::addColumn<WindowId>("id");
    for (int i = 1; i < WindowCount; ++i)
        QTest::newRow(qPrintable(windowName(windowAt(i)))) << windowAt(i);
}

void TestPictures::pictureFillsItsBox()
{
    QFETCH(WindowId, id);
    const auto page = buildWindow(pageDefinition(id)).window;
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *box = page->findChild<StretchedPicture *>(QStringLiteral("Image1"));
    const QImage picture = box->picture().toImage();
    QCOMPARE(picture.size(), box->size() * page->devicePixelRatio());

    // The box shows the picture to its very corners; none of the window shows through.
    const QImage shown = box->grab().toImage();
    const QColor background = page->centralWidget()->palette().color(QPalette::Window);
    const int right = shown.width() - 1, bottom = shown.height() - 1;
    bool differsFromBackground = false;
    for (const QPoint corner :
        {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        QCOMPARE(shown.pixelColor(corner), picture.pixelColor(corner));
        differsFromBackground |= shown.pixelColor(corner) != background;
    }
    QVERIFY(differsFromBackground);
}

void TestPictures::decodedAtDevicePixels()
{
    const QPixmap mars = decodePicture(QStringLiteral(":/pictures/mars.jpg"), QSize(185, 161), 2);
    QCOMPARE(mars.size(), QSize(370, 322));
    QCOMPARE(mars.devicePixelRatio(), 2.0);
    QCOMPARE(mars.deviceIndependentSize(), QSizeF(185, 161));
}

void TestPictures::decodedOncePerPage()
{
    Test::TestApp t;
    Application &app = t.app;
    app.start();
    QFile text(t.dir.filePath(QStringLiteral("Mars.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.close();
    const auto picture = [&app] {
        return app.windows()
            .window(WindowId::Form6)
            ->findChild<StretchedPicture *>(QStringLiteral("Image1"))
            ->picture();
    };
    const auto openMars = [&app] {
        app.windows()
            .window(WindowId::Form1)
            ->findChild<QPushButton *>(QStringLiteral("Command5"))
            ->click();
    };

    openMars();
    QVERIFY(!picture().isNull());
    const qint64 firstKey = picture().cacheKey();
    for (int visit = 2; visit <= 3; ++visit) {
        app.back(WindowId::Form6);
        openMars();
        QCOMPARE(picture().cacheKey(), firstKey);
    }
    QVERIFY(t.dialogs.reports.isEmpty());

    // The picture does not depend on the body file: it is there behind the report of a
    // missing one. The program has ended after that visit, so nothing runs after it.
    QVERIFY(text.remove());
    app.back(WindowId::Form6);
    qint64 keyBehindReport = 0;
    t.dialogs.onReport = [&] { keyBehindReport = picture().cacheKey(); };
    openMars();
    QCOMPARE(t.dialogs.reports.size(), 1);
    QCOMPARE(keyBehindReport, firstKey);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
