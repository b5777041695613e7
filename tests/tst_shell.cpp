// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The program's frame: what exists after start, File > Exit answered both ways, and the
// one path by which a failure inside a command is reported and ends the program.

#include "app/application.h"
#include "app/failure.h"
#include "screens/look.h"
#include "testapp.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace Skyvane;

class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installLook(); }
    void onlyTheMainWindowExistsAfterStart();
    void failureAtStartIsReportedAndEndsTheProgram();
    void exitAnsweredNoChangesNothing();
    void exitAnsweredYesClosesEveryWindow();
    void failureInsideACommandIsReportedAndEndsTheProgram_data();
    void failureInsideACommandIsReportedAndEndsTheProgram();
    void windowsAreNeverRecreated();
};

namespace {

using Fixture = Test::TestApp;

// Notes every window that is sent a close event.
class CloseCounter : public QObject
{
public:
    QSet<QObject *> closed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            closed.insert(watched);
        return false;
    }
};

void triggerExit(Application &app)
{
    app.windows()
        .window(WindowId::Form1)
        ->findChild<QAction *>(QStringLiteral("mnuExit"))
        ->trigger();
}

} // namespace

void TestShell::onlyTheMainWindowExistsAfterStart()
{
    Fixture f;
    QCOMPARE(f.app.start(), std::nullopt); // the event loop takes over
    QVERIFY(f.app.windows().window(WindowId::Form1)->isVisible());
    for (int i = 1; i < WindowCount; ++i)
        QVERIFY2(!f.app.windows().isCreated(windowAt(i)), qPrintable(windowName(windowAt(i))));
}

// Showing the main window is a command like any other: a failure in it is reported, and
// the program ends with status 1 before any event loop runs.
void TestShell::failureAtStartIsReportedAndEndsTheProgram()
{
    Test::FakeDialogs dialogs;
    const auto broken = [](WindowId id) {
        WindowDef def = windowDefinition(id);
        def.controls.push_back({.name = QStringLiteral("Command99"),
            .kind = ControlKind::PushButton}); // without a command
        return def;
    };
    Application app(dialogs, QString(), dialogs.recordEnding(), broken);
    QCOMPARE(app.start(), 1);
    QCOMPARE(dialogs.endings, std::vector<int>{1});
    QCOMPARE(dialogs.reports.size(), 1);
    QVERIFY2(dialogs.reports.constFirst().contains(u"Command99"), qPrintable(dialogs.reports[0]));
}

void TestShell::exitAnsweredNoChangesNothing()
{
    Fixture f;
    f.app.start();
    QMainWindow *form1 = f.app.windows().window(WindowId::Form1);
    const QPoint position = form1->pos();
    f.dialogs.quitAnswer = false;
    triggerExit(f.app);
    QCOMPARE(f.dialogs.quitQuestions, 1);
    QVERIFY(f.dialogs.endings.empty());
    QVERIFY(form1->isVisible());
    QCOMPARE(form1->pos(), position);
    QVERIFY(f.dialogs.reports.isEmpty());
}

void TestShell::exitAnsweredYesClosesEveryWindow()
{
    Fixture f;
    f.app.start();
    // One page built and hidden, one built and still on screen: quitting closes both.
    f.app.windows().window(WindowId::Form3);
    f.app.windows().show(WindowId::Form6);
    const std::array ids{WindowId::Form1, WindowId::Form3, WindowId::Form6};
    CloseCounter closes;
    for (const WindowId id : ids)
        f.app.windows().window(id)->installEventFilter(&closes);
    QVERIFY(f.app.windows().window(WindowId::Form6)->isVisible());

    f.dialogs.quitAnswer = true;
    triggerExit(f.app);
    QCOMPARE(f.dialogs.endings, std::vector<int>{0});
    for (const WindowId id : ids) {
        QMainWindow *window = f.app.windows().window(id);
        QVERIFY2(closes.closed.contains(window), qPrintable(windowName(id)));
        QVERIFY2(!window->isVisible(), qPrintable(windowName(id)));
    }
}

void TestShell::failureInsideACommandIsReportedAndEndsTheProgram_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reported");
    QTest::newRow("failure returned") << 0 << QStringLiteral("disk on fire");
    QTest::newRow("standard exception") << 1 << QStringLiteral("An unexpected error occurred");
    QTest::newRow("anything else") << 2 << QStringLiteral("An unexpected error occurred");
    // The program's own command failing inside: Mars.txt is missing.
    QTest::newRow("opening a page") << 3 << QStringLiteral("The file was not found.");
}

void TestShell::failureInsideACommandIsReportedAndEndsTheProgram()
{
    QFETCH(int, kind);
    QFETCH(QString, reported);
    Fixture f;
    f.app.start();
    bool carriedOn = false;
    bool shownDuringReport = false;
    const WindowId front = kind == 3 ? WindowId::Form6 : WindowId::Form1;
    f.dialogs.onReport = [&] { shownDuringReport = f.app.windows().window(front)->isVisible(); };
    // A failure stops the whole command: what follows it inside the command never runs,
    // also when it arises in the program's own page command.
    f.app.run([&]() -> Outcome {
        if (kind == 0)
            return Failure{QStringLiteral("disk on fire")};
        if (kind == 1)
            throw std::runtime_error("bad");
        if (kind == 2)
            throw 42;
        if (Outcome failed = f.app.openPage(4))
            return failed;
        carriedOn = true;
        return {};
    });
    QVERIFY(!carriedOn);
    QCOMPARE(f.dialogs.reports.size(), 1);
    QVERIFY2(f.dialogs.reports.constFirst().contains(reported),
        qPrintable(f.dialogs.reports.constFirst()));
    QVERIFY(shownDuringReport); // the report lies over the windows as the command left them
    QCOMPARE(f.dialogs.endings, std::vector<int>{1});
    for (int i = 0; i < WindowCount; ++i) {
        const WindowId id = windowAt(i);
        QVERIFY2(!f.app.windows().isCreated(id) || !f.app.windows().window(id)->isVisible(),
            qPrintable(windowName(id)));
    }
}

void TestShell::windowsAreNeverRecreated()
{
    Fixture f;
    QMainWindow *first = f.app.windows().window(WindowId::Form4);
    QVERIFY(!first->isVisible()); // created, not shown
    f.app.windows().show(WindowId::Form4);
    f.app.windows().hide(WindowId::Form4);
    QCOMPARE(f.app.windows().window(WindowId::Form4), first);
    f.app.windows().hide(WindowId::Form9);
    QVERIFY(f.app.windows().isCreated(WindowId::Form9));
    QVERIFY(!f.app.windows().window(WindowId::Form9)->isVisible());
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
