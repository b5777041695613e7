// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// A thousand page visits in one process, through the real application: every page opened
// with its main-window button and left with Back, a hundred times round, with the events an
// event loop would process in between. Each window is built once and then reused, and what
// the program keeps stays as the first round left it: the objects in each window, the live
// QObjects of the whole process and the heap in use (measured as allocated and not freed,
// so that what the allocator keeps for reuse does not count).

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
#include <atomic>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define SKYVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYVANE_ASAN 1
#endif
#endif

#if defined(SKYVANE_ASAN)
// AddressSanitizer's malloc keeps its own count of what is allocated.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

// QtCore's hook table for debugging tools (qhooks_p.h, not installed with the public
// headers): a version, its size, then callbacks such as one per QObject made and freed.
extern Q_DECL_IMPORT quintptr qtHookData[];

using namespace Skyvane;

class TestEndurance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installLook(); }
    void thousandVisits();
};

namespace {

// The heap this process holds, in bytes, or -1 where it cannot be known: what is allocated
// and not freed, whatever the allocator keeps around it.
qint64 heapInUse()
{
#if defined(SKYVANE_ASAN)
    return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

// Live QObjects, counted through the hooks that Qt keeps for debugging tools: every
// QObject constructor and destructor calls them.
std::atomic<qint64> liveObjects = 0;
void objectAdded(QObject *)
{
    ++liveObjects;
}
void objectRemoved(QObject *)
{
    --liveObjects;
}

enum HookIndex { HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };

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
    if (qtHookData[HookDataSize] <= RemoveQObject || qtHookData[AddQObject]
        || qtHookData[RemoveQObject])
        QSKIP("Qt's object hooks are missing or taken");
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&objectRemoved);
    const auto unhook = qScopeGuard([] {
        qtHookData[AddQObject] = 0;
        qtHookData[RemoveQObject] = 0;
    });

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
    // of widgets in the application, all live objects, and the heap in use.
    std::array<QPointer<QMainWindow>, WindowCount> windows;
    std::array<qsizetype, WindowCount> objects{};
    qsizetype widgets = 0;
    qint64 objectsAfterFirstRound = 0;
    qint64 heapAfterFirstRound = 0;
    qint64 heapMost = 0;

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
            objectsAfterFirstRound = liveObjects;
            heapAfterFirstRound = heapInUse();
            continue;
        }
        for (int w = 0; w < WindowCount; ++w) {
            const QByteArray name
                = windowName(windowAt(w)).toUtf8() + " in round " + QByteArray::number(round + 1);
            QVERIFY2(windows[w] && window(windowAt(w)) == windows[w], name.constData());
            QVERIFY2(windows[w]->findChildren<QObject *>().size() == objects[w], name.constData());
        }
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        QCOMPARE(liveObjects, objectsAfterFirstRound);
        heapMost = qMax(heapMost, heapInUse());
    }
    QVERIFY(dialogs.reports.isEmpty());
    QVERIFY(dialogs.endings.empty());

    if (heapAfterFirstRound < 0)
        QSKIP("cannot measure the heap in use here");
    // Nine hundred more visits may leave some caches warmer, but a leak of even one text
    // or one buffer per visit is far more.
    const qint64 grown = heapMost - heapAfterFirstRound;
    qInfo("Heap in use after the first round: %lld KiB; at most %lld KiB more later.",
        heapAfterFirstRound / 1024, grown / 1024);
    constexpr qint64 Tolerance = 256 * 1024;
    QVERIFY2(grown <= Tolerance,
        qPrintable(QStringLiteral("the heap grew by %1 bytes after the first round").arg(grown)));
}

QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"
