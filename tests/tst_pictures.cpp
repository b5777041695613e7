// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The page pictures: every compiled-in JPEG decodes and is coded as intended (read from its
// own markers), each page's picture box is filled edge to edge, and a picture is decoded
// once per page, when the page is built. Every picture's sources are accounted for in
// assets/pictures/sources/provenance.txt, and .reuse/dep5 gives the same licences and
// credits.

#include "app/application.h"
#include "screens/look.h"
#include "screens/pictures.h"
#include "screens/stretchedpicture.h"
#include "screens/windowbuilder.h"
#include "testapp.h"
#include "tools/picturegen/paragraphs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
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
    void provenanceAccountsForEverySource_data();
    void provenanceAccountsForEverySource();
    void everyCommittedSourceIsUsed();
    void licenceInformationAgreesWithProvenance();
    void paragraphsRead_data();
    void paragraphsRead();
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

using PictureGen::FileError;
using PictureGen::Paragraph;
using PictureGen::readParagraphs;

QString sourceDir()
{
    return qEnvironmentVariable("SKYVANE_SOURCE_DIR");
}

QString sourcesDir()
{
    return QDir(sourceDir()).filePath(QStringLiteral("assets/pictures/sources"));
}

// The paragraphs of a file of the source tree; one that cannot be read fails the test.
QList<Paragraph> readTreeFile(const QString &relativePath)
{
    try {
        return readParagraphs(QDir(sourceDir()).filePath(relativePath));
    } catch (const FileError &e) {
        QTest::qFail(e.what(), __FILE__, __LINE__);
        return {};
    }
}

QString provenanceFile()
{
    return QStringLiteral("assets/pictures/sources/provenance.txt");
}

// The paragraph whose "field" is value, or none.
Paragraph find(const QList<Paragraph> &paragraphs, const QString &field, const QString &value)
{
    for (const Paragraph &p : paragraphs)
        if (p.value(field) == value)
            return p;
    return {};
}

// The identifiers of an SPDX licence expression that joins them with AND, sorted.
QStringList licenceIds(const QString &expression)
{
    QStringList ids = expression.simplified().split(QStringLiteral(" AND "));
    ids.sort();
    ids.removeDuplicates();
    return ids;
}

// Whether a file of the source tree matches a pattern of a "Files:" field (Debian's
// copyright format: '*' is any text, '/' included, and '?' any one character).
bool matchesFilesPattern(const QString &pattern, const QString &path)
{
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    expression.replace(QStringLiteral("\\?"), QStringLiteral("."));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression))
        .match(path)
        .hasMatch();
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

void TestPictures::provenanceAccountsForEverySource_data()
{
    QTest::addColumn<QString>("picture");
    for (const char *name : {"sun", "mercury", "venus", "earth", "mars", "jupiter", "saturn",
             "uranus", "neptune", "pluto"})
        QTest::newRow(name) << QStringLiteral("%1.jpg").arg(QLatin1String(name));
}

// Each picture names its sources, and each source its package, file, licence (whose text
// ships in LICENSES/) and the statement it comes with; the committed file is the one whose
// SHA-256 the entry records.
void TestPictures::provenanceAccountsForEverySource()
{
    QFETCH(QString, picture);
    if (sourceDir().isEmpty())
        QSKIP("SKYVANE_SOURCE_DIR is not set (ctest sets it)");
    const QList<Paragraph> entries = readTreeFile(provenanceFile());
    QVERIFY2(!entries.isEmpty(), "no entries in assets/pictures/sources/provenance.txt");

    const Paragraph pictureEntry = find(entries, QStringLiteral("Picture"), picture);
    QVERIFY2(!pictureEntry.isEmpty(), qPrintable(picture + ": no entry"));
    QVERIFY2(!pictureEntry.value(QStringLiteral("Made")).isEmpty(),
        qPrintable(picture + ": no \"Made:\" (how the picture is made)"));
    const QStringList sources
        = pictureEntry.value(QStringLiteral("Sources")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVERIFY2(!sources.isEmpty(), qPrintable(picture + ": no sources"));
    for (const QString &source : sources) {
        const Paragraph entry = find(entries, QStringLiteral("Source"), source);
        QVERIFY2(!entry.isEmpty(), qPrintable(source + ": no entry"));
        for (const char *field : {"Package", "File", "Credit", "Statement"})
            QVERIFY2(!entry.value(QLatin1String(field)).isEmpty(),
                qPrintable(QStringLiteral("%1: no %2").arg(source, QLatin1String(field))));
        for (const QString &licence : licenceIds(entry.value(QStringLiteral("Licence"))))
            QVERIFY2(QFile::exists(QDir(sourceDir()).filePath("LICENSES/" + licence + ".txt")),
                qPrintable(QStringLiteral("%1: no LICENSES/%2.txt").arg(source, licence)));

        QFile file(QDir(sourcesDir()).filePath(source));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(source + ": " + file.errorString()));
        const QString sha256 = QString::fromLatin1(
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        const QString recorded = entry.value(QStringLiteral("SHA-256"));
        const QString why = QStringLiteral("%1: SHA-256 %2, the provenance records %3");
        QVERIFY2(sha256 == recorded, qPrintable(why.arg(source, sha256, recorded)));
    }
}

// No image lies among the sources that no picture says it is made from.
void TestPictures::everyCommittedSourceIsUsed()
{
    if (sourceDir().isEmpty())
        QSKIP("SKYVANE_SOURCE_DIR is not set (ctest sets it)");
    QStringList used;
    for (const Paragraph &e : readTreeFile(provenanceFile()))
        used += e.value(QStringLiteral("Sources")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList unused;
    for (const QString &name : QDir(sourcesDir()).entryList(QDir::Files))
        if (name != QLatin1String("provenance.txt") && !used.contains(name))
            unused.append(name);
    QVERIFY2(unused.isEmpty(), qPrintable("used by no picture: " + unused.join(", ")));
}

// What reuse reads for the files that cannot say it themselves (.reuse/dep5, which the
// Debian package's copyright file takes the pictures' paragraphs from) says what the
// provenance says: each source under its licences, each picture under those of its sources
// and the program's own, with the credit of each source (which says how it was changed).
void TestPictures::licenceInformationAgreesWithProvenance()
{
    if (sourceDir().isEmpty())
        QSKIP("SKYVANE_SOURCE_DIR is not set (ctest sets it)");
    const QList<Paragraph> provenance = readTreeFile(provenanceFile());
    const QList<Paragraph> dep5 = readTreeFile(QStringLiteral(".reuse/dep5"));
    if (QTest::currentTestFailed())
        return;
    // The paragraph that covers a file: the last one whose patterns match it.
    const auto covering = [&dep5](const QString &path) {
        Paragraph found;
        for (const Paragraph &p : dep5) {
            const QStringList patterns
                = p.value(QStringLiteral("Files")).simplified().split(QLatin1Char(' '));
            for (const QString &pattern : patterns)
                if (matchesFilesPattern(pattern, path))
                    found = p;
        }
        return found;
    };

    QStringList differ;
    const QString License = QStringLiteral("License");
    for (const Paragraph &source : provenance) {
        const QString name = source.value(QStringLiteral("Source"));
        if (name.isEmpty())
            continue;
        const QString path = QStringLiteral("assets/pictures/sources/") + name;
        const QStringList expected = licenceIds(source.value(QStringLiteral("Licence")));
        if (licenceIds(covering(path).value(License)) != expected)
            differ << QStringLiteral("%1: .reuse/dep5 says %2, the provenance %3")
                          .arg(path, covering(path).value(License), expected.join(" AND "));
    }
    for (const Paragraph &picture : provenance) {
        const QString name = picture.value(QStringLiteral("Picture"));
        if (name.isEmpty())
            continue;
        const QString path = QStringLiteral("assets/pictures/") + name;
        const Paragraph paragraph = covering(path);
        QStringList expected{QStringLiteral("MIT")};
        for (const QString &sourceName :
            picture.value(QStringLiteral("Sources")).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const Paragraph source = find(provenance, QStringLiteral("Source"), sourceName);
            expected += licenceIds(source.value(QStringLiteral("Licence")));
            const QString credit = source.value(QStringLiteral("Credit")).simplified();
            if (!paragraph.value(QStringLiteral("Comment")).simplified().contains(credit))
                differ << QStringLiteral("%1: .reuse/dep5 lacks the credit of %2: \"%3\"")
                              .arg(path, sourceName, credit);
        }
        expected.sort();
        expected.removeDuplicates();
        if (licenceIds(paragraph.value(License)) != expected)
            differ << QStringLiteral("%1: .reuse/dep5 says %2, the provenance %3")
                          .arg(path, paragraph.value(License), expected.join(" AND "));
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

// The reader of both: a value over several lines, comments, and the lines it refuses.
void TestPictures::paragraphsRead_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("read"); // the paragraphs as "Field=value" lines, or the error
    QTest::newRow("two paragraphs, a value over lines, comments")
        << QByteArray("# head\nA: one\n two\n# between\n  three \nB: x:y\n\n \t\nA: 2\n")
        << "A=one\ntwo\nthree|B=x:y||A=2";
    QTest::newRow("no colon") << QByteArray("A: 1\nB 2\n") << "line 2: neither";
    QTest::newRow("empty field name") << QByteArray(": 1\n") << "line 1: neither";
    QTest::newRow("continuation first")
        << QByteArray("A: 1\n\n more\n") << "line 3: a continuation line with no field";
    QTest::newRow("field twice") << QByteArray("A: 1\nA: 2\n") << "line 2: A given twice";
}

void TestPictures::paragraphsRead()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, read);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("paragraphs")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    QString got;
    try {
        QStringList paragraphs;
        for (const Paragraph &p : readParagraphs(file.fileName())) {
            QStringList fields;
            for (auto it = p.begin(); it != p.end(); ++it)
                fields << it.key() + QLatin1Char('=') + it.value();
            paragraphs << fields.join(QLatin1Char('|'));
        }
        got = paragraphs.join(QStringLiteral("||"));
    } catch (const FileError &e) {
        got = QString::fromUtf8(e.what());
        QVERIFY2(got.startsWith(file.fileName() + QStringLiteral(": ")), qPrintable(got));
        got = got.mid(file.fileName().size() + 2).left(read.size());
    }
    QCOMPARE(got, read);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
