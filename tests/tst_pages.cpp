// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The ten page windows: what differs from page to page, written down here independently
// of the page table, and what every page shares.

#include "screens/accessibility.h"
#include "screens/look.h"
#include "screens/windowbuilder.h"
#include "screens/windowdefinitions.h"

#include "app/bodytext.h"
#include "screens/bodies.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

using namespace Skyvane;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Skyvane::WindowId)

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installLook();
        installAccessibleWidgets();
    }
    void pagesDiffer_data();
    void pagesDiffer();
    void sunPageHasALabelArray();
    void framesLieOverLabelsAndPictures();
    void shippedTextsHaveEvenLines_data();
    void shippedTextsHaveEvenLines();
    void linesAreAsHighAsTheFontWithoutLeading();
    void glyphFromAFallbackFontKeepsTheLineHeight();
    void pictureAndTextBoxSpeakToAScreenReader_data();
    void pictureAndTextBoxSpeakToAScreenReader();
};

namespace {

// The baseline of every line of a text box's text, from the top of the text, where the box
// draws it: each paragraph below the one before by the height the layout gives it, each
// line at its position in its paragraph.
QList<qreal> baselines(QPlainTextEdit *text)
{
    QList<qreal> result;
    qreal top = 0;
    QAbstractTextDocumentLayout *layout = text->document()->documentLayout();
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        const qreal height = layout->blockBoundingRect(block).height();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            result << top + line.y() + line.ascent();
        }
        top += height;
    }
    return result;
}

// The distance between lines of plain Latin text in the box: the height every line has.
qreal plainLinePitch(QPlainTextEdit *text)
{
    text->setPlainText(QStringLiteral("Plain words of the box's own font, ").repeated(12));
    const QList<qreal> lines = baselines(text);
    return lines.size() > 1 ? lines[1] - lines[0] : 0;
}

// Fails naming the first line whose distance from the one before is not `pitch`.
bool evenlySpaced(const QList<qreal> &lines, qreal pitch, QString *uneven)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!qFuzzyCompare(lines[i] - lines[i - 1], pitch)) {
            *uneven = QStringLiteral("line %1 lies %2 px below line %3; lines are %4 px apart")
                          .arg(i + 1)
                          .arg(lines[i] - lines[i - 1])
                          .arg(i)
                          .arg(pitch);
            return false;
        }
    }
    return true;
}

} // namespace

void TestPages::pagesDiffer_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QRect>("picture");      // pixels
    QTest::addColumn<QString>("frameTitle"); // empty: no caption frame
    QTest::addColumn<QString>("caption");

    const QString terrestrial = QStringLiteral("Planet Category: Terrestrial ");
    const QString jovian = QStringLiteral("Planet Category: Jovian");
    QTest::newRow("Sun") << WindowId::Form2 << "Velbrook Skyvane - The Sun"
                         << "The Sun"
                         << "Main Sequence Star" << QRect(384, 32, 193, 161) << "Caption"
                         << "The Sun: seen in red filter light , note it is not the actually "
                            "color or colors of the sun, but to help protect the users eyes.";
    QTest::newRow("Mercury") << WindowId::Form3 << "Velbrook Skyvane - Mercury"
                             << "Planet Name: Mercury" << terrestrial << QRect(376, 48, 113, 161)
                             << "Caption"
                             << "Left side of Mercury image taken from the Marnier 1 space "
                                "craft.";
    QTest::newRow("Venus") << WindowId::Form4 << "Velbrook Skyvane - Venus"
                           << "Planet Name: Venus" << terrestrial << QRect(392, 48, 177, 161)
                           << QString() << QString();
    QTest::newRow("Earth") << WindowId::Form5 << "Velbrook Skyvane - Earth"
                           << "Planet Name: Earth" << terrestrial << QRect(376, 48, 201, 161)
                           << "Frame1"
                           << "The Earth: seen from the Apollo 17 Space craft.";
    QTest::newRow("Mars") << WindowId::Form6 << "Velbrook Skyvane - Mars"
                          << "Planet Name: Mars" << terrestrial << QRect(392, 48, 185, 161)
                          << QString() << QString();
    QTest::newRow("Jupiter") << WindowId::Form7 << "Velbrook Skyvane - Jupiter"
                             << "Planet Name: Jupiter" << jovian << QRect(400, 48, 169, 161)
                             << "Caption"
                             << "Jupiter:and one of its moons (Ganymede)";
    QTest::newRow("Saturn") << WindowId::Form8 << "Velbrook Skyvane - Saturn"
                            << "Planet Name: Saturn" << jovian << QRect(376, 48, 201, 161)
                            << QString() << QString();
    QTest::newRow("Uranus") << WindowId::Form9 << "Velbrook Skyvane - Uranus"
                            << "Planet Name: Uranus" << jovian << QRect(376, 48, 201, 113)
                            << "Caption"
                            << "Uranus: seen in true color (left) and false color (right).";
    QTest::newRow("Neptune") << WindowId::Form10 << "Velbrook Skyvane - Neptune"
                             << "Planet Name: Neptune" << jovian << QRect(384, 48, 185, 161)
                             << QString() << QString();
    QTest::newRow("Pluto") << WindowId::Form11 << "Velbrook Skyvane - Pluto"
                           << "Planet Name: Pluto"
                           << "Planet Category: Disputed" << QRect(376, 48, 201, 145) << "Caption"
                           << "Pluto (right) and its simular in size moon Charon (left) ";
}

void TestPages::pagesDiffer()
{
    QFETCH(WindowId, id);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(QRect, picture);
    QFETCH(QString, frameTitle);
    QFETCH(QString, caption);

    const auto page = buildWindow(pageDefinition(id)).window;
    QCOMPARE(page->objectName(), windowName(id));
    QCOMPARE(page->windowTitle(), title);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("Label1"))->text(), name);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("Label2"))->text(), category);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("Image1"))->geometry(), picture);
    QVERIFY(page->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText().isEmpty());
    QCOMPARE(
        page->findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral("Back"));

    auto *disclaimerFrame = page->findChild<QGroupBox *>(QStringLiteral("Frame3"));
    QCOMPARE(disclaimerFrame->title(), QStringLiteral("Disclaimer"));
    const auto disclaimers = disclaimerFrame->findChildren<QLabel *>();
    QCOMPARE(disclaimers.size(), 1);
    QVERIFY(disclaimers.constFirst()->text().startsWith(
        QStringLiteral("Velbrook while dedicated to providing")));
    const QString credit = page->findChild<QLabel *>(QStringLiteral("Label3"))->text();
    QVERIFY(credit.startsWith(QStringLiteral("Velbrook would like to thank NSSDC")));

    auto *captionFrame = page->findChild<QGroupBox *>(QStringLiteral("Frame1"));
    if (frameTitle.isEmpty()) {
        QVERIFY(!captionFrame);
        QCOMPARE(disclaimers.constFirst()->objectName(), QStringLiteral("Label5"));
    } else {
        QVERIFY(captionFrame);
        QCOMPARE(captionFrame->title(), frameTitle);
        const auto captions = captionFrame->findChildren<QLabel *>();
        QCOMPARE(captions.size(), 1);
        QCOMPARE(captions.constFirst()->text(), caption);
        QCOMPARE(captions.constFirst()->pos(), QPoint(8, 16));
    }
}

void TestPages::sunPageHasALabelArray()
{
    const auto sun = buildWindow(pageDefinition(WindowId::Form2)).window;
    auto *caption = sun->findChild<QLabel *>(QStringLiteral("Label5(0)"));
    auto *disclaimer = sun->findChild<QLabel *>(QStringLiteral("Label5(1)"));
    QVERIFY(caption && disclaimer);
    QCOMPARE(caption->parentWidget()->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(disclaimer->parentWidget()->objectName(), QStringLiteral("Frame3"));
    QVERIFY(!sun->findChild<QLabel *>(QStringLiteral("Label4")));
    QCOMPARE(caption->size(), QSize(201, 41));
}

void TestPages::framesLieOverLabelsAndPictures()
{
    // Mercury: the caption frame's top edge (y 208) covers the picture's bottom row, and
    // the disclaimer frame's bottom edge (y 360) covers the credit label's top row.
    const auto mercury = buildWindow(pageDefinition(WindowId::Form3)).window;
    QWidget *client = mercury->centralWidget();
    QCOMPARE(client->childAt(QPoint(380, 208))->objectName(), QStringLiteral("Frame1"));
    QCOMPARE(client->childAt(QPoint(380, 207))->objectName(), QStringLiteral("Image1"));
    QCOMPARE(client->childAt(QPoint(380, 360))->objectName(), QStringLiteral("Frame3"));
    QCOMPARE(client->childAt(QPoint(380, 361))->objectName(), QStringLiteral("Label3"));
}

void TestPages::shippedTextsHaveEvenLines_data()
{
    QTest::addColumn<int>("body");
    for (int body = 0; body < int(Bodies.size()); ++body)
        QTest::newRow(qPrintable(Bodies[std::size_t(body)].fileName.toString())) << body;
}

// Every shipped text, in its page's text box at the box's real width: every line, those
// with superscript digits included, lies the same distance below the one before.
void TestPages::shippedTextsHaveEvenLines()
{
    QFETCH(int, body);
    const QString path = qEnvironmentVariable("SKYVANE_SOURCE_DIR")
        + QStringLiteral("/assets/bodies/") + Bodies[std::size_t(body)].fileName.toString();
    const BodyFile file = readBodyFile(path);
    QVERIFY2(file.error.isEmpty(), qPrintable(file.error));

    const BuiltWindow page = buildWindow(pageDefinition(pageOf(body)));
    page.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.window.get()));
    const qreal pitch = plainLinePitch(page.textBox);
    QVERIFY(pitch > 0);

    page.textBox->setPlainText(bodyText(file.bytes));
    const QList<qreal> lines = baselines(page.textBox);
    QVERIFY2(lines.size() > 20, qPrintable(QString::number(lines.size())));
    QString uneven;
    QVERIFY2(evenlySpaced(lines, pitch, &uneven), qPrintable(uneven));
}

// Lines are as high as the font's ascent and descent, as in a Windows text box: no leading,
// which Debian 12's Carlito has (a fifth of a line) and Debian 13's does not.
void TestPages::linesAreAsHighAsTheFontWithoutLeading()
{
    const BuiltWindow page = buildWindow(pageDefinition(WindowId::Form6));
    page.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.window.get()));
    const QFontMetricsF metrics(page.textBox->document()->defaultFont());
    // QTextLine rounds a line's height up to whole pixels.
    QCOMPARE(plainLinePitch(page.textBox), std::ceil(metrics.ascent() + metrics.descent()));
}

// A user's own file may hold characters that the box's font lacks. A paragraph with one
// that only a taller fallback font has keeps the line height of the others.
void TestPages::glyphFromAFallbackFontKeepsTheLineHeight()
{
    const BuiltWindow page = buildWindow(pageDefinition(WindowId::Form6));
    page.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.window.get()));
    QPlainTextEdit *text = page.textBox;
    const qreal pitch = plainLinePitch(text);

    // A character the box's font lacks and whose fallback font makes a line taller than
    // the box's own lines, as Qt lays it out on its own.
    const QFont font = text->document()->defaultFont();
    QFont alone = font; // the font by itself: without merging, inFontUcs4 asks it alone
    alone.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetricsF metrics(alone);
    QString taller;
    for (const char32_t c : {U'\u2070', U'\u6C34', U'\u2230', U'\U0001F30D'}) {
        if (metrics.inFontUcs4(c))
            continue;
        const QString glyph = QString::fromUcs4(&c, 1);
        QTextLayout merged(QStringLiteral("x") + glyph, font);
        merged.beginLayout();
        QTextLine line = merged.createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(1000);
        merged.endLayout();
        if (line.height() > pitch) {
            taller = glyph;
            break;
        }
    }
    if (taller.isEmpty())
        QSKIP("no fallback font of this system is taller than the text box's font");

    const QString plain = QStringLiteral("Plain words of the box's own font, ").repeated(8);
    text->setPlainText(plain + QStringLiteral("\n\n") + plain + taller + QStringLiteral(" ") + plain
        + QStringLiteral("\n\n") + plain);
    const QList<qreal> lines = baselines(text);
    QVERIFY(lines.size() > 12);
    QString uneven;
    QVERIFY2(evenlySpaced(lines, pitch, &uneven), qPrintable(uneven));
}

void TestPages::pictureAndTextBoxSpeakToAScreenReader_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QString>("subject");
    const char *const subjects[] = {"the Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter",
        "Saturn", "Uranus", "Neptune", "Pluto"};
    for (int i = 0; i < 10; ++i)
        QTest::newRow(subjects[i]) << windowAt(i + 1) << QString::fromLatin1(subjects[i]);
}

// Through the accessibility interface, as a screen reader asks: the picture is an image
// named after its body, described in a sentence or two of its own (not the caption's
// words), and the text box says whose text it holds.
void TestPages::pictureAndTextBoxSpeakToAScreenReader()
{
    QFETCH(WindowId, id);
    QFETCH(QString, subject);
    const BuiltWindow page = buildWindow(pageDefinition(id));
    page.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.window.get()));

    QAccessibleInterface *picture
        = QAccessible::queryAccessibleInterface(page.window->findChild<QWidget *>(u"Image1"_s));
    QVERIFY(picture);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), u"Picture of "_s + subject);
    const QString description = picture->text(QAccessible::Description);
    QVERIFY2(description.size() > 40 && description.endsWith(u'.'), qPrintable(description));
    const qsizetype sentences = description.count(QRegularExpression(u"[.;:] "_s)) + 1;
    QVERIFY2(sentences <= 2, qPrintable(description));
    if (auto *caption = page.window->findChild<QGroupBox *>(u"Frame1"_s)) {
        const QString captionText = caption->findChild<QLabel *>()->text();
        QVERIFY(!description.contains(captionText.left(20), Qt::CaseInsensitive));
    }

    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(page.textBox);
    QCOMPARE(text->role(), QAccessible::EditableText);
    QCOMPARE(text->text(QAccessible::Name), u"Text about "_s + subject);
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
