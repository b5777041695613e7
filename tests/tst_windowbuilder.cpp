// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Every window is built as its definition says: containers, rectangles, fonts, captions,
// focus rules, label and text-box behaviour. Spot values are written down here
// independently of the definitions, so a slip in either shows up.

#include "screens/look.h"
#include "screens/windowbuilder.h"
#include "screens/windows.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Skyvane;

Q_DECLARE_METATYPE(Skyvane::WindowId)

class TestWindowBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installLook(); }
    void controlsFollowTheirDefinition_data();
    void controlsFollowTheirDefinition();
    void clientAreaLiesBelowTheMenuBar();
    void mainWindowSpotValues();
    void facesResolveToMetricCompatibleFonts();
    void longLabelsWrapInsideTheirBoxes();
    void tabCyclesTheBodyButtonsInOrder();
    void spaceAndEnterRunTheFocusedButton();
    void genericRules();
};

void TestWindowBuilder::controlsFollowTheirDefinition_data()
{
    QTest::addColumn<WindowId>("id");
    for (int i = 0; i < WindowCount; ++i)
        QTest::newRow(qPrintable(windowName(windowAt(i)))) << windowAt(i);
}

void TestWindowBuilder::controlsFollowTheirDefinition()
{
    QFETCH(WindowId, id);
    const WindowDef def = windowDefinition(id);
    const auto window = buildWindow(def).window;

    QCOMPARE(window->objectName(), def.name);
    QCOMPARE(window->windowTitle(), def.title);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->centralWidget()->size(), QSize(def.clientWidth / 15, def.clientHeight / 15));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(window->font().family(), def.font.face);
    QCOMPARE(window->font().pointSizeF(), def.font.points);

    for (const ControlDef &c : def.controls) {
        const QString name = c.objectName();
        auto *w = window->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QWidget *container = c.container.isEmpty() ? window->centralWidget()
                                                   : window->findChild<QWidget *>(c.container);
        QCOMPARE(w->parentWidget(), container);
        QVERIFY2(c.left % 15 == 0 && c.top % 15 == 0 && c.width % 15 == 0 && c.height % 15 == 0,
            qPrintable(name));
        QCOMPARE(w->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
        const FontDef font = c.font.value_or(def.font);
        QCOMPARE(w->font().family(), font.face);
        QCOMPARE(w->font().pointSizeF(), font.points);
        QCOMPARE(w->font().weight(), QFont::Normal);
        QVERIFY(!w->font().italic() && !w->font().underline() && !w->font().strikeOut());

        switch (c.kind) {
        case ControlKind::Label: {
            auto *label = qobject_cast<QLabel *>(w);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), c.caption);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->wordWrap());
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            QVERIFY(!label->autoFillBackground());
            break;
        }
        case ControlKind::PushButton: {
            auto *button = qobject_cast<QPushButton *>(w);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->text(), c.caption);
            QVERIFY(!button->isDefault() && !button->autoDefault());
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
            // Screen readers hear the caption, not the internal name.
            QCOMPARE(
                QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), c.caption);
            break;
        }
        case ControlKind::Frame: {
            auto *frame = qobject_cast<QGroupBox *>(w);
            QVERIFY2(frame, qPrintable(name));
            QCOMPARE(frame->title(), c.caption);
            QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
            break;
        }
        case ControlKind::TextBox: {
            auto *text = qobject_cast<QPlainTextEdit *>(w);
            QVERIFY2(text, qPrintable(name));
            QVERIFY(text->toPlainText().isEmpty());
            QVERIFY(!text->isReadOnly());
            QVERIFY(text->tabChangesFocus());
            QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            break;
        }
        case ControlKind::PictureBox:
            QCOMPARE(w->focusPolicy(), Qt::NoFocus);
            break;
        }
        QVERIFY(w->isEnabled());
    }
}

void TestWindowBuilder::clientAreaLiesBelowTheMenuBar()
{
    const auto form1 = buildWindow(mainWindowDefinition()).window;
    form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    const int menuHeight = form1->menuBar()->height();
    QVERIFY(menuHeight > 0);
    QCOMPARE(form1->centralWidget()->geometry(), QRect(0, menuHeight, 588, 372));
    QCOMPARE(form1->size(), QSize(588, 372 + menuHeight));
    QCOMPARE(form1->minimumSize(), form1->maximumSize());

    const auto page = buildWindow(pageDefinition(WindowId::Form6)).window;
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->size(), QSize(586, 446));
    QCOMPARE(page->minimumSize(), page->maximumSize());
}

void TestWindowBuilder::mainWindowSpotValues()
{
    const auto form1 = buildWindow(mainWindowDefinition()).window;
    QCOMPARE(form1->windowTitle(), QStringLiteral("Velbrook Skyvane - Main "));

    // Frame1 at 0, 600 twips; Command10 at 6120, 1200 inside it, 2535 x 375.
    auto *pluto = form1->findChild<QPushButton *>(QStringLiteral("Command10"));
    QCOMPARE(pluto->text(), QStringLiteral("Pluto"));
    QCOMPARE(pluto->geometry(), QRect(408, 80, 169, 25));
    QCOMPARE(pluto->mapTo(form1->centralWidget(), QPoint(0, 0)), QPoint(408, 120));
    auto *earth = form1->findChild<QPushButton *>(QStringLiteral("Command4"));
    QCOMPARE(earth->geometry(), QRect(208, 16, 177, 25));

    auto *title = form1->findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(title->text(), QStringLiteral("Velbrook Skyvane"));
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(title->font().pointSizeF(), 14.25);
    QCOMPARE(title->font().family(), QStringLiteral("Calibri"));

    const QString instructions = form1->findChild<QLabel *>(QStringLiteral("Label2"))->text();
    QVERIFY(instructions.startsWith(QStringLiteral("In  this version , you can click")));
    QVERIFY(instructions.contains(QStringLiteral("about the sun and the  planets in")));

    QCOMPARE(form1->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
        QStringLiteral("Velbrook while dedicated to providing free and reliable "
                       "educational tools holds no responsibility for its tools accuracy "
                       "on the information or the images it provides."));
    // Neither address may point at somebody else's site.
    const QString note = form1->findChild<QLabel *>(QStringLiteral("Label3"))->text();
    QVERIFY(note.startsWith(QStringLiteral("Visit us online at ")));
    QVERIFY(note.endsWith(QStringLiteral(" for more free programs and free 24/7 computer "
                                         "support.")));
    QVERIFY(note.contains(QStringLiteral(".example ")));

    auto *file = form1->findChild<QMenu *>(QStringLiteral("mnufile"));
    QCOMPARE(file->title(), QStringLiteral("File"));
    QCOMPARE(file->actions().size(), 1);
    QCOMPARE(file->actions().constFirst()->objectName(), QStringLiteral("mnuExit"));
    QCOMPARE(file->actions().constFirst()->text(), QStringLiteral("Exit"));
    QVERIFY(file->actions().constFirst()->shortcut().isEmpty());
}

void TestWindowBuilder::facesResolveToMetricCompatibleFonts()
{
    const auto form1 = buildWindow(mainWindowDefinition()).window;
    const auto face = [&](const char *name) {
        return QFontInfo(form1->findChild<QWidget *>(QLatin1StringView(name))->font()).family();
    };
    QCOMPARE(face("Label1"), QStringLiteral("Carlito"));                            // Calibri
    QCOMPARE(face("Command1"), QStringLiteral("Liberation Sans"));                  // MS Sans Serif
    QCOMPARE(QFontInfo(form1->font()).family(), QStringLiteral("Liberation Sans")); // Arial
}

void TestWindowBuilder::longLabelsWrapInsideTheirBoxes()
{
    for (int i = 0; i < WindowCount; ++i) {
        const auto window = buildWindow(windowDefinition(windowAt(i))).window;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // No line may be lost; a descender cut off at the bottom edge is tolerated.
            const int needed = label->heightForWidth(label->width());
            QVERIFY2(needed <= label->height() + label->fontMetrics().descent(),
                qPrintable(QStringLiteral("%1 %2 needs %3 px, has %4")
                               .arg(window->objectName(), label->objectName())
                               .arg(needed)
                               .arg(label->height())));
        }
    }
}

void TestWindowBuilder::tabCyclesTheBodyButtonsInOrder()
{
    const auto form1 = buildWindow(mainWindowDefinition()).window;
    form1->show();
    QVERIFY(QTest::qWaitForWindowActive(form1.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    for (int i = 2; i <= 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(),
            QStringLiteral("Command%1").arg(i == 11 ? 1 : i));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command10"));
}

void TestWindowBuilder::spaceAndEnterRunTheFocusedButton()
{
    const auto form1 = buildWindow(mainWindowDefinition()).window;
    form1->show();
    QVERIFY(QTest::qWaitForWindowActive(form1.get()));
    auto *mars = form1->findChild<QPushButton *>(QStringLiteral("Command5"));
    mars->setFocus();
    QSignalSpy clicked(mars, &QPushButton::clicked);
    QTest::keyClick(mars, Qt::Key_Space);
    QCOMPARE(clicked.size(), 1);
    QTest::keyClick(mars, Qt::Key_Return);
    QCOMPARE(clicked.size(), 2);
    QTest::keyClick(mars, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicked.size(), 3);
    QTest::keyClick(mars, Qt::Key_Escape);
    QCOMPARE(clicked.size(), 3);
}

// Rules that no window of the program happens to show on its own: a definition written
// for the test, with a frame over a label, a label over a picture and a text box.
void TestWindowBuilder::genericRules()
{
    WindowDef def;
    def.name = QStringLiteral("Test");
    def.title = QStringLiteral("Test ");
    def.clientWidth = 3000;
    def.clientHeight = 3000;
    def.font = {QStringLiteral("Arial"), 12};
    const auto add = [&](ControlKind kind, const char *name, const char *container, QRect twips,
                         std::optional<int> tab, const char *caption) {
        ControlDef c;
        c.kind = kind;
        c.name = QLatin1StringView(name);
        c.container = QLatin1StringView(container);
        c.left = twips.x();
        c.top = twips.y();
        c.width = twips.width();
        c.height = twips.height();
        c.tab = tab;
        c.caption = QLatin1StringView(caption);
        if (kind == ControlKind::PushButton)
            c.command = ExitCommand;
        def.controls.push_back(c);
    };
    add(ControlKind::Frame, "Frame1", "", {150, 150, 1500, 1500}, 2, "Frame");
    add(ControlKind::Label, "Label1", "Frame1", {150, 300, 900, 300}, 3, "<b>x</b>");
    add(ControlKind::TextBox, "Text1", "", {1800, 150, 1050, 1500}, 1, "");
    add(ControlKind::PushButton, "Command1", "", {150, 1800, 900, 450}, 4, "OK");
    add(ControlKind::Label, "Label2", "", {1500, 1500, 600, 600}, 0, "under");

    const auto window = buildWindow(def).window;
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    auto *label1 = window->findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(label1->mapTo(window->centralWidget(), QPoint()), QPoint(20, 30));
    QCOMPARE(label1->text(), QStringLiteral("<b>x</b>"));

    // Label2 is defined last but lies beneath the frame and the text box it overlaps.
    auto *label2 = window->findChild<QWidget *>(QStringLiteral("Label2"));
    QCOMPARE(window->centralWidget()->childAt(QPoint(105, 105)),
        window->findChild<QWidget *>(QStringLiteral("Frame1")));
    QCOMPARE(window->centralWidget()->childAt(QPoint(125, 125)), label2);

    // Focus starts at the lowest tab position among the focusable controls; Tab leaves
    // the text box instead of typing a tab.
    auto *text = window->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    QCOMPARE(QApplication::focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
    QVERIFY(text->toPlainText().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text);

    // Long lines wrap at the box's width: no horizontal scrolling.
    text->setPlainText(QString(2000, u'w') + QStringLiteral(" ") + QString(50, u'x'));
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
    QVERIFY(text->document()->lineCount() > 1 || text->document()->size().height() > 1);
}

QTEST_MAIN(TestWindowBuilder)
#include "tst_windowbuilder.moc"
