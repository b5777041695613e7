// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Memory: every page visited once, in order, each time back to the main window; the
// runner reads the peak resident memory from wait4.
//   app    the program's Application, pictures and body texts included, the pages
//          visited once its idle-time preparation has finished
//   floor  the same eleven windows built from their definitions without pictures, text
//          boxes left empty
//
// usage: skyvane_bench_memory app|floor BODY_DIR

#include "common.h"
#include "floors.h"

#include "app/application.h"
#include "app/identity.h"
#include "screens/bodies.h"
#include "screens/look.h"
#include "screens/preparation.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>

using namespace Skyvane;

namespace {

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Opens every page from `main` and goes back each time.
template <typename PageOf> void visitAll(Bench::PaintWait &painted, QWidget *main, PageOf pageOf)
{
    for (int body = 0; body < int(Bodies.size()); ++body) {
        painted.arm(windowName(Skyvane::pageOf(body)));
        main->findChild<QPushButton *>(QStringLiteral("Command%1").arg(body + 1))->click();
        painted.wait();
        Bench::settle(20);
        QWidget *page = pageOf(Skyvane::pageOf(body));
        painted.arm(main);
        page->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        painted.wait();
        Bench::settle(20);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    // As the program does at start-up, before its first window.
    Skyvane::installLook();
    if (argc != 3)
        Bench::die("usage: skyvane_bench_memory app|floor BODY_DIR");
    const QByteArray mode = argv[1];
    const QString bodyDir = QString::fromLocal8Bit(argv[2]);

    Bench::PaintWait painted;
    if (mode == "app") {
        Skyvane::applyIdentity();
        Bench::NoDialogs dialogs;
        Application app(dialogs, bodyDir);
        painted.arm(QStringLiteral("Form1"));
        FirstVisitPreparation *preparation = nullptr;
        app.start([&preparation](QMainWindow *mainWindow) {
            preparation = new FirstVisitPreparation(mainWindow);
        });
        painted.wait();
        Bench::settle(50);
        while (!preparation->isFinished())
            Bench::settle(10);
        visitAll(painted, app.windows().window(WindowId::Form1),
            [&app](WindowId id) { return app.windows().window(id); });
        Bench::record({{"case", "memory"}, {"mode", "app"}},
            {{"hwm_kb", statusKb("VmHWM:")}, {"rss_kb", statusKb("VmRSS:")}});
    } else if (mode == "floor") {
        Bench::FloorWindows windows;
        for (int body = 0; body < int(Bodies.size()); ++body)
            windows.connectButton(QStringLiteral("Command%1").arg(body + 1), pageOf(body));
        painted.arm(windows.main());
        Bench::FloorWindows::show(windows.main());
        painted.wait();
        Bench::settle(50);
        visitAll(painted, windows.main(), [&windows](WindowId id) { return windows.page(id); });
        Bench::record({{"case", "memory"}, {"mode", "floor"}},
            {{"hwm_kb", statusKb("VmHWM:")}, {"rss_kb", statusKb("VmRSS:")}});
    } else {
        Bench::die("the mode is app or floor");
    }
    return 0;
}
