// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The ten page windows: what differs from page to page, written down here independently
// of the page table, and what every page shares.

#include "screens/look.h"
#include "screens/widgets.h"
#include "screens/windowbuilder.h"
#include "screens/windows.h"

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>

using namespace Skyvane;

Q_DECLARE_METATYPE(Skyvane::WindowId)

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installLook(); }
    void pagesDiffer_data();
    void pagesDiffer();
    void sunPageHasALabelArray();
    void framesLieOverLabelsAndPictures();
    void backHasTheFocusAndTabStaysOnTwoControls();
};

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
    QVERIFY(page->findChild<QLabel *>(QStringLiteral("Label3"))
                ->text()
                .startsWith(QStringLiteral("Velbrook would like to thank NSSDC")));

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

void TestPages::backHasTheFocusAndTabStaysOnTwoControls()
{
    const auto page = buildWindow(pageDefinition(WindowId::Form5)).window;
    page->show();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text1"));
}

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
