// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Every window is built as its definition says: containers, rectangles, fonts, captions,
// focus rules and tab order, how labels draw, text-box behaviour. Spot values are written
// down here independently of the definitions, so a slip in either shows up.

#include "lookprobe/lookcheck.h"
#include "screens/accessibility.h"
#include "screens/look.h"
#include "screens/windowbuilder.h"
#include "screens/windowdefinitions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Skyvane;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Skyvane::WindowId)

class TestWindowBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installLook();
        installAccessibleWidgets();
    }
    void controlsFollowTheirDefinition_data();
    void controlsFollowTheirDefinition();
    void clientAreaLiesBelowTheMenuBar();
    void mainWindowSpotValues();
    void fontRolesResolveToInstalledSansFaces_data();
    void fontRolesResolveToInstalledSansFaces();
    void menusKeepTheSystemMenuFont();
    void everyFontIsSmoothedInADrawnFace();
    void longLabelsWrapInsideTheirBoxes();
    void tabCyclesThroughTheFocusOrder_data();
    void tabCyclesThroughTheFocusOrder();
    void spaceAndEnterRunTheFocusedButton();
    void textBoxCopiesPlainTextAlone();
    void genericRules();
    void captionsAreWholeWithThisMachinesFonts_data();
    void captionsAreWholeWithThisMachinesFonts();
    void captionsStayWholeWhateverReachesIntoThem();
    void captionsStayWholeOfTheLaidOutTextBox();
    void fixedColoursStayReadable_data();
    void fixedColoursStayReadable();
    void contrastAsWcagMeasuresIt_data();
    void contrastAsWcagMeasuresIt();
    void readableColourIsTheLeastChange_data();
    void readableColourIsTheLeastChange();
    void commandsRunThroughTheHandler_data();
    void commandsRunThroughTheHandler();
    void brokenDefinitionsAreRefused_data();
    void brokenDefinitionsAreRefused();
    void facesChosenFromThoseInstalled_data();
    void facesChosenFromThoseInstalled();
    void nothingIsUnnamedForAScreenReader_data();
    void nothingIsUnnamedForAScreenReader();
    void screenReadersReadInReadingOrder_data();
    void screenReadersReadInReadingOrder();
};

namespace {

// What is wrong with how a label draws its caption, or nothing: the first line starts at
// the top left corner, and a caption wider than the label goes on in further lines.
QString labelDrawingProblem(QLabel *label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // no background
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    const QFontMetrics metrics = label->fontMetrics();
    if (label->text().trimmed().isEmpty())
        return ink.isNull() ? QString() : QStringLiteral("draws without a caption");
    if (ink.isNull())
        return QStringLiteral("draws nothing");
    if (ink.top() >= metrics.ascent())
        return QStringLiteral("first line starts %1 px down").arg(ink.top());
    if (ink.left() >= metrics.averageCharWidth())
        return QStringLiteral("first line starts %1 px in").arg(ink.left());
    if (metrics.horizontalAdvance(label->text()) > label->width()
        && ink.height() <= metrics.height())
        return QStringLiteral("a caption wider than the label stays on one line");
    return {};
}

// A window of 300 by 300 pixels for a test's own controls.
WindowDef testWindow()
{
    WindowDef def;
    def.name = u"Test"_s;
    def.title = u"Test"_s;
    def.clientWidth = 4500;
    def.clientHeight = 4500;
    def.font = {u"Arial"_s, 12};
    return def;
}

} // namespace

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
    QCOMPARE(window->centralWidget()->font().family(), drawnFace(def.font.face));
    QCOMPARE(window->centralWidget()->font().pointSizeF(), def.font.points);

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
        QCOMPARE(w->font().family(), drawnFace(font.face));
        QCOMPARE(w->font().pointSizeF(), font.points);
        QCOMPARE(w->font().weight(), QFont::Normal);
        QVERIFY(!w->font().italic() && !w->font().underline() && !w->font().strikeOut());

        switch (c.kind) {
        case ControlKind::Label: {
            auto *label = qobject_cast<QLabel *>(w);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), c.caption);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            const QString drawing = labelDrawingProblem(label);
            QVERIFY2(drawing.isEmpty(), qPrintable(name + u' ' + drawing));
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
            QCOMPARE(text->document()->defaultFont().family(), drawnFace(font.face));
            QCOMPARE(text->document()->defaultFont().pointSizeF(), font.points);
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
    QCOMPARE(title->font().family(), drawnFace(QStringLiteral("Calibri")));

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

void TestWindowBuilder::fontRolesResolveToInstalledSansFaces_data()
{
    QTest::addColumn<QString>("control"); // on the main window
    QTest::addColumn<QString>("face");    // as the definition names it
    QTest::addColumn<QStringList>("drawnWith");
    QTest::addColumn<int>("pixels"); // at 96 dots per inch
    // The face each is drawn with where it exists (Windows), or its metric-compatible twin.
    const QStringList mss{u"Microsoft Sans Serif"_s, u"Liberation Sans"_s};
    const QStringList arial{u"Arial"_s, u"Liberation Sans"_s};
    const QStringList calibri{u"Calibri"_s, u"Carlito"_s};
    QTest::newRow("MS Sans Serif 8.25") << u"Command1"_s << u"MS Sans Serif"_s << mss << 11;
    QTest::newRow("Arial 12") << u"client"_s << u"Arial"_s << arial << 16;
    QTest::newRow("Calibri 12") << u"Label2"_s << u"Calibri"_s << calibri << 16;
    QTest::newRow("Calibri 14.25") << u"Label1"_s << u"Calibri"_s << calibri << 19;
}

// With the fonts of this machine, each font of the definitions is drawn with a face the
// machine has (no fallback took over) and in its own size.
void TestWindowBuilder::fontRolesResolveToInstalledSansFaces()
{
    QFETCH(QString, control);
    QFETCH(QString, face);
    QFETCH(QStringList, drawnWith);
    QFETCH(int, pixels);
    const auto form1 = buildWindow(mainWindowDefinition()).window;
    const QFontInfo info(form1->findChild<QWidget *>(control)->font());
    QCOMPARE(info.family(), drawnFace(face));
    QVERIFY2(drawnWith.contains(info.family()), qPrintable(info.family()));
    QCOMPARE(info.pixelSize(), pixels);
}

void TestWindowBuilder::menusKeepTheSystemMenuFont()
{
    const auto form1 = buildWindow(mainWindowDefinition()).window;
    QMenuBar *bar = form1->menuBar();
    auto *menu = form1->findChild<QMenu *>(u"mnufile"_s);
    QCOMPARE(bar->font(), QApplication::font("QMenuBar")); // not the window font
    QCOMPARE(menu->font(), QApplication::font("QMenu"));
    for (QWidget *w : {static_cast<QWidget *>(bar), static_cast<QWidget *>(menu)}) {
        // A face this machine has, or a generic sans-serif one that it resolves.
        QCOMPARE(w->font().styleHint(), QFont::SansSerif);
        QVERIFY(QFontDatabase::isSmoothlyScalable(QFontInfo(w->font()).family()));
    }
}

// The window's own fonts and the system's menu and message box fonts are made alike: in
// the face this system draws them with, sans-serif where it falls back, and smoothed.
void TestWindowBuilder::everyFontIsSmoothedInADrawnFace()
{
    const auto form1 = buildWindow(mainWindowDefinition()).window;
    const std::pair<const char *, QFont> fonts[] = {
        {"client", form1->centralWidget()->font()},
        {"Command1", form1->findChild<QWidget *>(u"Command1"_s)->font()},
        {"Label1", form1->findChild<QWidget *>(u"Label1"_s)->font()},
        {"QMenuBar", QApplication::font("QMenuBar")},
        {"QMenu", QApplication::font("QMenu")},
        {"QMessageBox", QApplication::font("QMessageBox")},
    };
    for (const auto &[where, font] : fonts) {
        QVERIFY2(font.family() == drawnFace(font.family()), where);
        QVERIFY2(font.styleHint() == QFont::SansSerif, where);
        QVERIFY2(font.styleStrategy() == QFont::PreferAntialias, where);
    }
}

void TestWindowBuilder::longLabelsWrapInsideTheirBoxes()
{
    for (int i = 0; i < WindowCount; ++i) {
        const auto window = buildWindow(windowDefinition(windowAt(i))).window;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // No line may be lost; a descender cut off at the bottom edge is tolerated.
            const int needed = label->heightForWidth(label->width());
            const QString why = u"%1 %2 needs %3 px, has %4"_s.arg(window->objectName(),
                label->objectName(), QString::number(needed), QString::number(label->height()));
            QVERIFY2(needed <= label->height() + label->fontMetrics().descent(), qPrintable(why));
        }
    }
}

void TestWindowBuilder::tabCyclesThroughTheFocusOrder_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QStringList>("order"); // from the control that has the focus first

    QStringList bodyButtons;
    for (int i = 1; i <= 10; ++i)
        bodyButtons << QStringLiteral("Command%1").arg(i);
    QTest::newRow("Form1") << WindowId::Form1 << bodyButtons;
    // A page: Back, then the text box, and round again.
    for (int i = 1; i < WindowCount; ++i) {
        QTest::newRow(qPrintable(windowName(windowAt(i))))
            << windowAt(i) << QStringList{QStringLiteral("Command1"), QStringLiteral("Text1")};
    }
}

void TestWindowBuilder::tabCyclesThroughTheFocusOrder()
{
    QFETCH(WindowId, id);
    QFETCH(QStringList, order);
    const auto window = buildWindow(windowDefinition(id)).window;
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), order.constFirst());
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i % order.size()]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), order.constLast());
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

// Ctrl+C hands the clipboard the selection as plain text and nothing else: Qt's other
// forms of it (HTML, Markdown) are written all at once, and the Markdown one, slow on a long
// paragraph, would freeze the program on a file that is one long line.
void TestWindowBuilder::textBoxCopiesPlainTextAlone()
{
    const BuiltWindow page = buildWindow(pageDefinition(WindowId::Form6));
    page.window->show();
    QVERIFY(QTest::qWaitForWindowActive(page.window.get()));
    QPlainTextEdit *text = page.textBox;
    text->setPlainText(u"Mars\u00a0is red.\nSecond *paragraph* <b>"_s);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QCOMPARE(copied->formats(), QStringList{u"text/plain"_s});
    QCOMPARE(copied->text(), u"Mars is red.\nSecond *paragraph* <b>"_s);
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

void TestWindowBuilder::captionsAreWholeWithThisMachinesFonts_data()
{
    controlsFollowTheirDefinition_data(); // a row per window
}

void TestWindowBuilder::captionsAreWholeWithThisMachinesFonts()
{
    QFETCH(WindowId, id);
    const auto window = buildWindow(windowDefinition(id)).window;
    const QStringList problems = captionProblems(window.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; ")));
}

// A caption larger than the 16 pixels the layouts leave it, as another system's font may
// make it, is still drawn whole: with the frame's own label in the top row reaching into
// it, and a frame defined after it lying over its top, as on the pages with a picture
// caption (where they share one row).
void TestWindowBuilder::captionsStayWholeWhateverReachesIntoThem()
{
    WindowDef def = testWindow();
    const FontDef large{u"MS Sans Serif"_s, 18};
    def.controls = {
        {.name = u"Frame3"_s,
            .kind = ControlKind::Frame,
            .left = 150,
            .top = 1500,
            .width = 4200,
            .height = 1500,
            .caption = u"Disclaimer"_s,
            .font = large},
        {.name = u"Label5"_s,
            .kind = ControlKind::Label,
            .container = u"Frame3"_s,
            .left = 120,
            .top = 240,
            .width = 3900,
            .height = 1095,
            .caption = u"Hold fast, every letter of the caption above."_s,
            .font = large},
        {.name = u"Frame1"_s,
            .kind = ControlKind::Frame,
            .left = 150,
            .top = 150,
            .width = 4200,
            .height = 1500,
            .caption = u"Caption"_s},
    };
    const auto window = buildWindow(def).window;
    const QStringList problems = captionProblems(window.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; ")));
    // The label keeps its rectangle: only the caption's place is kept clear of it.
    QCOMPARE(window->findChild<QWidget *>(u"Label5"_s)->geometry(), QRect(8, 16, 260, 73));
}

// A text box lays out its viewport and scroll bars only when its window is shown. One
// whose scroll bar and viewport reach into a frame's caption keeps the caption whole once
// shown, and its inner parts hide nothing but the caption's place.
void TestWindowBuilder::captionsStayWholeOfTheLaidOutTextBox()
{
    WindowDef def = testWindow();
    def.controls = {
        {.name = u"Frame1"_s,
            .kind = ControlKind::Frame,
            .left = 150,
            .top = 600,
            .width = 3000,
            .height = 1500,
            .caption = u"Caption"_s},
        // Over the caption's row, its scroll bar beside the caption's first letters.
        {.name = u"Text1"_s,
            .kind = ControlKind::TextBox,
            .left = 0,
            .top = 675,
            .width = 750,
            .height = 1500,
            .tab = 0},
    };
    const auto window = buildWindow(def).window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const auto *frame = window->findChild<QGroupBox *>(u"Frame1"_s);
    const QRect place = captionRect(frame).translated(frame->mapTo(window.get(), QPoint()));
    const auto *text = window->findChild<QPlainTextEdit *>(u"Text1"_s);
    const auto inWindow = [&window](const QWidget *w) {
        return QRect(w->mapTo(window.get(), QPoint()), w->size());
    };
    // The fixture: the laid-out inner parts lie over the caption.
    QVERIFY(inWindow(text->verticalScrollBar()).intersects(place));
    QVERIFY(inWindow(text->viewport()).intersects(place));

    const QStringList problems = captionProblems(window.get());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; ")));
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->mask().isEmpty())
            continue;
        const QRegion hidden = (QRegion(w->rect()) - w->mask()).translated(inWindow(w).topLeft());
        QVERIFY2((hidden - place).isEmpty(),
            qPrintable(u"%1 (%2) hides more than the caption's place"_s.arg(
                w->objectName(), QString::fromLatin1(w->metaObject()->className()))));
    }
}

void TestWindowBuilder::fixedColoursStayReadable_data()
{
    QTest::addColumn<uint>("colour");   // 0x00BBGGRR, as the definitions write it
    QTest::addColumn<QColor>("window"); // invalid: the palette as it is
    QTest::addColumn<bool>("changedAfterBuild");
    QTest::addColumn<bool>("kept");

    const uint blue = 0x00FF0000;
    const QColor darkGrey(0x22, 0x20, 0x20); // a dark scheme's window, where blue is 1.9:1
    QTest::newRow("the title's blue, default palette") << blue << QColor() << false << true;
    QTest::newRow("the title's blue, dark palette") << blue << darkGrey << false << false;
    QTest::newRow("the title's blue, dark palette chosen later")
        << blue << darkGrey << true << false;
    // 3.29:1: readable as large text, and left as it is.
    QTest::newRow("the title's blue, grey window")
        << blue << QColor(0xA0, 0xA0, 0xA0) << false << true;
    QTest::newRow("yellow, white window") << 0x0000FFFFu << QColor(Qt::white) << false << false;
}

// A fixed text colour of the definitions is drawn as defined wherever it reads at 3:1 or
// more on the window's colour; below that it takes the same hue at 4.5:1 or more, also
// when the palette changes after the window was built.
void TestWindowBuilder::fixedColoursStayReadable()
{
    QFETCH(uint, colour);
    QFETCH(QColor, window);
    QFETCH(bool, changedAfterBuild);
    QFETCH(bool, kept);
    const QColor defined(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));

    const QPalette original = QApplication::palette();
    const auto restore = qScopeGuard([&original] { QApplication::setPalette(original); });
    QPalette palette = original;
    if (window.isValid())
        palette.setColor(QPalette::Window, window);

    WindowDef def = mainWindowDefinition();
    auto title = std::ranges::find(def.controls, u"Label1"_s, &ControlDef::name);
    QVERIFY(title != def.controls.end() && title->textColour);
    title->textColour = colour;
    if (!changedAfterBuild)
        QApplication::setPalette(palette);
    const auto built = buildWindow(def).window;
    if (changedAfterBuild)
        QApplication::setPalette(palette);
    const auto *label = built->findChild<QLabel *>(u"Label1"_s);
    QTRY_COMPARE(label->palette().color(QPalette::Window), palette.color(QPalette::Window));
    const QColor drawn = label->palette().color(QPalette::WindowText);
    const QColor background = label->palette().color(QPalette::Window);
    if (kept) {
        QCOMPARE(drawn, defined);
        QVERIFY(contrastRatio(drawn, background) >= 3);
    } else {
        QVERIFY2(contrastRatio(defined, background) < 3, "the row needs an unreadable colour");
        QCOMPARE(drawn.hslHue(), defined.hslHue());
        const double ratio = contrastRatio(drawn, background);
        const QString why = u"%1 on %2: %3:1"_s.arg(drawn.name(), background.name());
        QVERIFY2(ratio >= 4.5, qPrintable(why.arg(ratio)));
    }
}

void TestWindowBuilder::contrastAsWcagMeasuresIt_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio"); // to two decimals

    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("a colour on itself")
        << QColor(0x12, 0x34, 0x56) << QColor(0x12, 0x34, 0x56) << 1.0;
    // The lightest grey that reads at 4.5:1 on white, and the next one, which does not.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("blue on #A0A0A0") << QColor(Qt::blue) << QColor(0xA0, 0xA0, 0xA0) << 3.29;
    // Green weighs most, blue least.
    QTest::newRow("green on black") << QColor(Qt::green) << QColor(Qt::black) << 15.3;
    QTest::newRow("blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
}

// The contrast as WCAG 2 defines it, from sRGB channels made linear: known values, not the
// program's own formula again.
void TestWindowBuilder::contrastAsWcagMeasuresIt()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);

    const double measured = contrastRatio(a, b);
    QVERIFY2(std::abs(measured - ratio) < 0.005,
        qPrintable(u"%1 on %2: %3:1"_s.arg(a.name(), b.name()).arg(measured, 0, 'f', 4)));
}

void TestWindowBuilder::readableColourIsTheLeastChange_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("expected"); // invalid: not known in advance

    QTest::newRow("light grey on white, darkened")
        << QColor(0xAA, 0xAA, 0xAA) << QColor(Qt::white) << QColor(0x76, 0x76, 0x76);
    QTest::newRow("dark grey on black, lightened")
        << QColor(0x33, 0x33, 0x33) << QColor(Qt::black) << QColor(0x75, 0x75, 0x75);
    QTest::newRow("blue on a dark window")
        << QColor(Qt::blue) << QColor(0x22, 0x20, 0x20) << QColor();
    QTest::newRow("yellow on white") << QColor(Qt::yellow) << QColor(Qt::white) << QColor();
    QTest::newRow("pale pink on a light grey window")
        << QColor(0xF0, 0xB0, 0xC0) << QColor(0xD4, 0xD0, 0xC8) << QColor();
    QTest::newRow("dark red on a mid grey window")
        << QColor(0x60, 0x10, 0x10) << QColor(0x60, 0x60, 0x60) << QColor();
}

// A colour below 3:1 becomes the one of its hue and saturation, with the lightness nearest
// to its own, that reads at 4.5:1: no colour of that hue between the two reaches 4.5:1.
void TestWindowBuilder::readableColourIsTheLeastChange()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(QColor, expected);

    QVERIFY2(contrastRatio(colour, background) < 3, "the row needs an unreadable colour");
    const QColor drawn = readableColour(colour, background);
    if (expected.isValid())
        QCOMPARE(drawn.name(), expected.name());
    QCOMPARE(drawn.hslHue(), colour.hslHue());
    QVERIFY2(contrastRatio(drawn, background) >= 4.5,
        qPrintable(u"%1: %2:1"_s.arg(drawn.name()).arg(contrastRatio(drawn, background))));

    const QColor hsl = colour.toHsl();
    const double own = hsl.lightnessF();
    const double change = std::abs(drawn.lightnessF() - own);
    for (int step = 0; step <= 1000; ++step) {
        const double lightness = own + (drawn.lightnessF() - own) * step / 1000;
        // As it would be drawn: eight bits a channel.
        const QColor between(
            QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness)).rgb());
        if (std::abs(between.lightnessF() - own) < change) {
            const double ratio = contrastRatio(between, background);
            const QString why = u"%1 reads at %2:1 and is nearer to %3 than %4"_s.arg(
                between.name(), QString::number(ratio), colour.name(), drawn.name());
            QVERIFY2(ratio < 4.5, qPrintable(why));
        }
    }
}

void TestWindowBuilder::commandsRunThroughTheHandler_data()
{
    controlsFollowTheirDefinition_data(); // a row per window
}

// Every push button and menu item runs the command its definition gives, through the one
// handler; the main window's buttons open the pages in body order, each Back leaves its
// own page. The page's text box comes back from the builder, the main window has none.
void TestWindowBuilder::commandsRunThroughTheHandler()
{
    QFETCH(WindowId, id);
    const WindowDef def = windowDefinition(id);
    std::vector<Command> ran;
    const BuiltWindow built = buildWindow(def, [&ran](const Command &c) { ran.push_back(c); });
    QMainWindow *window = built.window.get();

    std::vector<Command> expected;
    for (const ControlDef &c : def.controls) {
        if (c.kind != ControlKind::PushButton)
            continue;
        window->findChild<QPushButton *>(c.objectName())->click();
        expected.push_back(c.command);
    }
    for (const MenuDef &menu : def.menus) {
        for (const MenuItemDef &item : menu.items) {
            window->findChild<QAction *>(item.name)->trigger();
            expected.push_back(item.command);
        }
    }
    QVERIFY(ran == expected);

    if (id == WindowId::Form1) {
        QVERIFY(!built.textBox);
        for (int body = 0; body < 10; ++body) {
            ran.clear();
            window->findChild<QPushButton *>(QStringLiteral("Command%1").arg(body + 1))->click();
            QVERIFY2(ran == std::vector{openPageCommand(body)}, qPrintable(QString::number(body)));
        }
        ran.clear();
        window->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
        QVERIFY(ran == std::vector{ExitCommand});
    } else {
        QCOMPARE(built.textBox, window->findChild<QPlainTextEdit *>(QStringLiteral("Text1")));
        QVERIFY(built.textBox);
        ran.clear();
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QVERIFY(ran == std::vector{backCommand(windowIndex(id) - 1)});
    }
}

void TestWindowBuilder::brokenDefinitionsAreRefused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("frame missing") << "frame missing"
                                   << "Label1 lies in Frame9";
    QTest::newRow("frame defined after its control")
        << "frame after"
        << "Label1 lies in Frame1, which is not a frame defined before it";
    QTest::newRow("container is a push button") << "button as container"
                                                << "Label1 lies in Command1";
    QTest::newRow("push button without a command") << "button without command"
                                                   << "the push button Command1 has no command";
    QTest::newRow("menu item without a command") << "menu item without command"
                                                 << "the menu item mnuExit has no command";
    QTest::newRow("command on a label") << "command on label"
                                        << "Label1 has a command";
    QTest::newRow("second text box") << "second text box"
                                     << "Text2 is a second text box";
    QTest::newRow("control left out of the reading order") << "reading order incomplete"
                                                           << "the reading order leaves out Text1";
    QTest::newRow("unknown control in the reading order") << "reading order unknown"
                                                          << "the reading order names Label9";
    QTest::newRow("control read twice") << "reading order twice"
                                        << "the reading order names Label1, which";
}

// A definition that cannot work as written is refused with an exception that names the
// window and the control, whatever the build type: no check here rests on an assert.
void TestWindowBuilder::brokenDefinitionsAreRefused()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);

    WindowDef def{.name = u"Test"_s,
        .title = u"Test"_s,
        .clientWidth = 3000,
        .clientHeight = 3000,
        .font = {u"Arial"_s, 12},
        .menus = {{.name = u"mnufile"_s,
            .caption = u"File"_s,
            .items = {{.name = u"mnuExit"_s, .caption = u"Exit"_s, .command = ExitCommand}}}},
        .controls = {
            {.name = u"Frame1"_s, .kind = ControlKind::Frame, .width = 1500, .height = 1500},
            {.name = u"Label1"_s,
                .kind = ControlKind::Label,
                .container = u"Frame1"_s,
                .width = 600,
                .height = 300},
            {.name = u"Command1"_s,
                .kind = ControlKind::PushButton,
                .top = 1800,
                .width = 900,
                .height = 450,
                .tab = 0,
                .command = backCommand(0)},
            {.name = u"Text1"_s,
                .kind = ControlKind::TextBox,
                .left = 1800,
                .width = 900,
                .height = 900,
                .tab = 1},
        }};
    // The sound definition builds, with and without a reading order.
    QVERIFY(buildWindow(def).window);
    def.readingOrder = {u"Command1"_s, u"Frame1"_s, u"Label1"_s, u"Text1"_s};
    QVERIFY(buildWindow(def).window);
    def.readingOrder.clear();

    ControlDef &label = def.controls[1];
    if (fault == u"frame missing")
        label.container = u"Frame9"_s;
    else if (fault == u"frame after")
        std::swap(def.controls[0], def.controls[1]);
    else if (fault == u"button as container")
        label.container = u"Command1"_s;
    else if (fault == u"button without command")
        def.controls[2].command = {};
    else if (fault == u"menu item without command")
        def.menus[0].items[0].command = {};
    else if (fault == u"command on label")
        label.command = ExitCommand;
    else if (fault == u"second text box")
        def.controls.push_back({.name = u"Text2"_s,
            .kind = ControlKind::TextBox,
            .top = 900,
            .width = 900,
            .height = 900,
            .tab = 2});
    else if (fault == u"reading order incomplete")
        def.readingOrder = {u"Command1"_s, u"Frame1"_s, u"Label1"_s};
    else if (fault == u"reading order unknown")
        def.readingOrder = {u"Command1"_s, u"Frame1"_s, u"Label1"_s, u"Text1"_s, u"Label9"_s};
    else if (fault == u"reading order twice")
        def.readingOrder = {u"Command1"_s, u"Label1"_s, u"Frame1"_s, u"Label1"_s, u"Text1"_s};
    else
        QFAIL("unknown fault");

    QString refused;
    try {
        buildWindow(def);
    } catch (const DefinitionError &e) {
        refused = QString::fromUtf8(e.what());
    }
    QVERIFY2(refused.startsWith(u"The window Test cannot be built: "_s), qPrintable(refused));
    QVERIFY2(refused.contains(message), qPrintable(refused));
}

void TestWindowBuilder::facesChosenFromThoseInstalled_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("drawnWith");
    const QStringList windows{u"Arial"_s, u"Calibri"_s, u"MS Sans Serif"_s,
        u"Microsoft Sans Serif"_s, u"Segoe UI"_s, u"Times New Roman"_s};
    const QStringList linux{u"DejaVu Sans"_s, u"DejaVu Serif"_s, u"Liberation Sans"_s,
        u"Liberation Serif"_s, u"Carlito"_s};
    QTest::newRow("MS Sans Serif, Windows")
        << u"MS Sans Serif"_s << windows << u"Microsoft Sans Serif"_s;
    QTest::newRow("MS Sans Serif, Linux") << u"MS Sans Serif"_s << linux << u"Liberation Sans"_s;
    QTest::newRow("MS Sans Serif never as itself")
        << u"MS Sans Serif"_s << QStringList{u"MS Sans Serif"_s, u"Liberation Sans"_s}
        << u"Liberation Sans"_s;
    QTest::newRow("Arial, Windows") << u"Arial"_s << windows << u"Arial"_s;
    QTest::newRow("Arial, Linux") << u"Arial"_s << linux << u"Liberation Sans"_s;
    QTest::newRow("arial, named in lower case") << u"arial"_s << windows << u"Arial"_s;
    QTest::newRow("Calibri, Windows") << u"Calibri"_s << windows << u"Calibri"_s;
    QTest::newRow("Calibri, Linux") << u"Calibri"_s << linux << u"Carlito"_s;
    QTest::newRow("menu face, Windows") << u"Segoe UI"_s << windows << u"Segoe UI"_s;
    QTest::newRow("menu face missing (Wine)")
        << u"Segoe UI"_s << QStringList{u"Tahoma"_s, u"Liberation Sans"_s} << u"Liberation Sans"_s;
    QTest::newRow("Calibri, no twin either") << u"Calibri"_s << windows.mid(0, 1) << u"Arial"_s;
    QTest::newRow("nothing at all") << u"Calibri"_s << QStringList{} << u"Calibri"_s;
}

void TestWindowBuilder::facesChosenFromThoseInstalled()
{
    QFETCH(QString, face);
    QFETCH(QStringList, installed);
    QFETCH(QString, drawnWith);
    QCOMPARE(chooseFace(face, [&](const QString &f) { return installed.contains(f); }), drawnWith);
}

void TestWindowBuilder::nothingIsUnnamedForAScreenReader_data()
{
    controlsFollowTheirDefinition_data();
}

// What a screen reader finds in each window: the window, its frames, buttons, menu items,
// pictures and text boxes all have a name; labels speak their text. Unnamed are only the
// parts that say what they are by their role: the menu bar and its popup, the client area
// and the text box's scroll bars and their containers.
void TestWindowBuilder::nothingIsUnnamedForAScreenReader()
{
    QFETCH(WindowId, id);
    const auto window = buildWindow(windowDefinition(id)).window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    const QList<QAccessible::Role> unnamed{
        QAccessible::MenuBar, QAccessible::PopupMenu, QAccessible::Client, QAccessible::ScrollBar};
    QStringList missing;
    int named = 0;
    std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *node) {
        if (!unnamed.contains(node->role())) {
            if (node->text(QAccessible::Name).trimmed().isEmpty()) {
                missing << QStringLiteral("%1 (role 0x%2)")
                               .arg(node->object() ? node->object()->objectName() : QString())
                               .arg(int(node->role()), 0, 16);
            } else {
                ++named;
            }
        }
        for (int i = 0; i < node->childCount(); ++i)
            visit(node->child(i));
    };
    visit(QAccessible::queryAccessibleInterface(window.get()));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
    // The window, its controls and its menu items were all reached.
    const WindowDef def = windowDefinition(id);
    int menuItems = 0;
    for (const MenuDef &menu : def.menus)
        menuItems += 1 + int(menu.items.size());
    QCOMPARE(named, 1 + int(def.controls.size()) + menuItems);
}

void TestWindowBuilder::screenReadersReadInReadingOrder_data()
{
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QString>("order"); // the controls as a screen reader meets them

    QTest::newRow("Form1") << WindowId::Form1
                           << u"Label1 Frame1 Command1 Command2 Command3 Command4 Command5 "
                              u"Command6 Command7 Command8 Command9 Command10 Frame2 Label2 "
                              u"Label3 Frame3 Label5 Label4"_s;
    // Back, name, category, text; the picture, its caption, the disclaimer, the credit.
    const QString head = u"Command1 Label1 Label2 Text1 Image1 "_s;
    const QString captioned = head + u"Frame1 Label4 Frame3 Label5 Label3"_s;
    const QString plain = head + u"Frame3 Label5 Label3"_s;
    QTest::newRow("Form2") << WindowId::Form2
                           << head + u"Frame1 Label5(0) Frame3 Label5(1) Label3"_s;
    QTest::newRow("Form3") << WindowId::Form3 << captioned;
    QTest::newRow("Form4") << WindowId::Form4 << plain;
    QTest::newRow("Form5") << WindowId::Form5 << captioned;
    QTest::newRow("Form6") << WindowId::Form6 << plain;
    QTest::newRow("Form7") << WindowId::Form7 << captioned;
    QTest::newRow("Form8") << WindowId::Form8 << plain;
    QTest::newRow("Form9") << WindowId::Form9 << captioned;
    QTest::newRow("Form10") << WindowId::Form10 << plain;
    QTest::newRow("Form11") << WindowId::Form11 << captioned;
}

// A screen reader reads a window in the order of its accessible children, whatever order
// the controls are stacked in; the controls that take the focus come in Tab order.
void TestWindowBuilder::screenReadersReadInReadingOrder()
{
    QFETCH(WindowId, id);
    QFETCH(QString, order);
    const WindowDef def = windowDefinition(id);
    const auto window = buildWindow(def).window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QStringList controls;
    for (const ControlDef &c : def.controls)
        controls << c.objectName();
    QStringList read;
    std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *node) {
        if (node->object() && controls.contains(node->object()->objectName()))
            read << node->object()->objectName();
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            QCOMPARE(node->indexOfChild(child), i);
            QCOMPARE(child->parent(), node);
            visit(child);
        }
    };
    visit(QAccessible::queryAccessibleInterface(window.get()));
    QCOMPARE(read.join(u' '), order);

    QWidgetList focusable;
    for (const QString &name : read) {
        auto *w = window->findChild<QWidget *>(name);
        if (w->focusPolicy() != Qt::NoFocus)
            focusable << w;
    }
    const auto nextTabStop = [](QWidget *w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (qsizetype i = 1; i < focusable.size(); ++i)
        QCOMPARE(nextTabStop(focusable[i - 1]), focusable[i]);
}

QTEST_MAIN(TestWindowBuilder)
#include "tst_windowbuilder.moc"
