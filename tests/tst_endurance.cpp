// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// A thousand page visits in one process, through the real application: every page opened
// with its main-window button and left with Back, a hundred times round, with the events an
// event loop would process in between. Each window is built once and then reused, nothing
// accumulates in the widget tree, and the resident memory stays where the first round left
// it (except under AddressSanitizer, whose own bookkeeping grows with every allocation).

#include "app/application.h"
#include "app/bodytext.h"
#include "screens/bodies.h"
#include "screens/look.h"
#include "testapp.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#define SKYVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYVANE_ASAN 1
#endif
#endif

using namespace Skyvane;

class TestEndurance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installLook(); }
    void thousandVisits();
};

namespace {

// Resident memory of this process in KiB, or -1.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').constFirst().toLongLong();
    }
    return -1;
}

// The offscreen platform notes on every show that it cannot raise a window or pass on size
// hints; a thousand of them would drown the test's own output.
QtMessageHandler platformHandler = nullptr;
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1StringView("This plugin does not support")))
        platformHandler(type, context, message);
}

// What the event loop does between two clicks: paints, window system events, deletions.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void TestEndurance::thousandVisits()
{
    platformHandler = qInstallMessageHandler(withoutPlatformNotes);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(platformHandler); });

    const QString dir
        = qEnvironmentVariable("SKYVANE_SOURCE_DIR") + QStringLiteral("/assets/bodies");
    std::array<QString, Bodies.size()> texts;
    for (size_t i = 0; i < Bodies.size(); ++i) {
        const BodyFile file = readBodyFile(dir + u'/' + Bodies[i].fileName.toString());
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        texts[i] = bodyText(file.bytes);
    }

    Test::FakeDialogs dialogs;
    Application app(dialogs, dir, dialogs.recordEnding());
    app.start();
    settle();
    const auto window = [&app](WindowId id) { return app.windows().window(id); };
    const auto click = [&](WindowId id, const QString &button) {
        window(id)->findChild<QPushButton *>(button)->click();
        settle();
    };

    // As the first round leaves them: each window, its number of child objects, the number
    // of widgets in the application, and the resident memory.
    std::array<QPointer<QMainWindow>, WindowCount> windows;
    std::array<qsizetype, WindowCount> objects{};
    qsizetype widgets = 0;
    qint64 memoryAfterFirstRound = 0;
    qint64 memoryMost = 0;

    constexpr int Rounds = 100;
    for (int round = 0; round < Rounds; ++round) {
        for (size_t i = 0; i < Bodies.size(); ++i) {
            const WindowId page = pageOf(int(i));
            click(WindowId::Form1, QStringLiteral("Command%1").arg(i + 1));
            QVERIFY(window(page)->isVisible());
            QVERIFY(!window(WindowId::Form1)->isVisible());
            QCOMPARE(
                window(page)->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
                texts[i]);
            click(page, QStringLiteral("Command1"));
            QVERIFY(window(WindowId::Form1)->isVisible());
            QVERIFY(!window(page)->isVisible());
        }

        if (round == 0) {
            for (int w = 0; w < WindowCount; ++w) {
                QVERIFY(app.windows().isCreated(windowAt(w)));
                windows[w] = window(windowAt(w));
                objects[w] = windows[w]->findChildren<QObject *>().size();
            }
            widgets = QApplication::allWidgets().size();
            memoryAfterFirstRound = residentKiB();
            QVERIFY(memoryAfterFirstRound > 0);
            continue;
        }
        for (int w = 0; w < WindowCount; ++w) {
            const QByteArray name
                = windowName(windowAt(w)).toUtf8() + " in round " + QByteArray::number(round + 1);
            QVERIFY2(windows[w] && window(windowAt(w)) == windows[w], name.constData());
            QVERIFY2(windows[w]->findChildren<QObject *>().size() == objects[w], name.constData());
        }
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        memoryMost = qMax(memoryMost, residentKiB());
    }
    QVERIFY(dialogs.reports.isEmpty());
    QVERIFY(dialogs.endings.empty());

    const qint64 grown = memoryMost - memoryAfterFirstRound;
    qInfo("Resident memory after the first round: %lld KiB; at most %lld KiB more later.",
        memoryAfterFirstRound, grown);
#ifdef SKYVANE_ASAN
    qInfo("Not checked: AddressSanitizer keeps freed memory in quarantine.");
#else
    constexpr qint64 Tolerance = 4 * 1024;
    QVERIFY2(grown <= Tolerance,
        qPrintable(
            QStringLiteral("resident memory grew by %1 KiB after the first round").arg(grown)));
#endif
}

QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"
