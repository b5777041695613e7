// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Page open: from the body button's command (click()) to the page painted, for the first
// visit (the page is built) and for later ones (it is shown again), in a fresh process
// whose main window is already up.
//   app    the program's Application: build with picture, read and show the body text;
//          clicked once the program's idle-time preparation has finished (the time it
//          took and its longest step are reported too)
//   app-unprepared  the same without that preparation: every first use on the first visit
//   app-during      the click is posted right after the preparation's first step and
//                   timed from then: how long a click made meanwhile waits, plus the visit
//   floor  the same page definition built without its picture, text box left empty; then,
//          untimed against the page, libjpeg's own reduced decode of the page's picture
// and, to find out where a difference goes, floors with one part of the program added:
//   floor+picture  the page built with its picture (decodePicture), text box left empty
//   floor+text     the page without its picture, given the body text read in advance
//   floor+all      the page with its picture, given the body text read in advance: all
//                  that the program shows, less reading and splitting the file
//
// usage: skyvane_bench_pageopen MODE BODY_INDEX BODY_DIR LATER_VISITS

#include "common.h"
#include "floors.h"
#include "jpegfloor.h"

#include "app/application.h"
#include "app/bodytext.h"
#include "app/identity.h"
#include "screens/bodies.h"
#include "screens/look.h"
#include "screens/preparation.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QResource>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Skyvane;

namespace {

QPushButton *button(QWidget *window, const QString &name)
{
    auto *b = window->findChild<QPushButton *>(name);
    if (!b)
        Bench::die("a button is missing");
    return b;
}

void report(
    const char *mode, const Body &body, const char *visit, std::pair<qint64, qint64> wallAndCpu)
{
    Bench::record({{"case", "pageopen"}, {"mode", mode},
                      {"page", body.fileName.toString().toStdString()}, {"visit", visit}},
        {{"ns", wallAndCpu.first}, {"cpu_ns", wallAndCpu.second}});
}

// Clicks `open` on the main window and waits for `page` to be painted.
std::pair<qint64, qint64> timeOpen(
    Bench::PaintWait &painted, QPushButton *open, const QString &page)
{
    painted.arm(page);
    const Bench::Stopwatch watch;
    open->click();
    return painted.wait(watch);
}

void goBack(Bench::PaintWait &painted, QWidget *page, QWidget *main)
{
    painted.arm(main);
    button(page, QStringLiteral("Command1"))->click();
    painted.wait();
    Bench::settle(50);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    // As the program does at start-up, before its first window.
    Skyvane::installLook();
    if (argc != 5)
        Bench::die("usage: skyvane_bench_pageopen MODE BODY_INDEX BODY_DIR LATER_VISITS");
    const QByteArray mode = argv[1];
    const int bodyIndex = atoi(argv[2]);
    const Body &body = Bodies.at(std::size_t(bodyIndex));
    const WindowId bodyPage = pageOf(bodyIndex);
    const QString bodyButton = QStringLiteral("Command%1").arg(bodyIndex + 1);
    const QString bodyDir = QString::fromLocal8Bit(argv[3]);
    const int laterVisits = atoi(argv[4]);
    const QString pageName = windowName(bodyPage);

    Bench::PaintWait painted;
    if (mode.startsWith("app")) {
        Skyvane::applyIdentity();
        Bench::NoDialogs dialogs;
        Application app(dialogs, bodyDir);
        painted.arm(QStringLiteral("Form1"));
        // As the program does: the preparation is set up before the main window is shown.
        FirstVisitPreparation *preparation = nullptr;
        app.start([&preparation, &mode](QMainWindow *mainWindow) {
            if (mode != "app-unprepared")
                preparation = new FirstVisitPreparation(mainWindow);
        });
        QMainWindow *main = app.windows().window(WindowId::Form1);
        QPushButton *open = button(main, bodyButton);
        std::vector<std::pair<qint64, qint64>> stepsDone; // wall and CPU time after each
        if (preparation) {
            preparation->afterStep
                = [&stepsDone] { stepsDone.emplace_back(Bench::nowNs(), Bench::cpuNs()); };
        }
        const qint64 mainPainted = painted.wait();
        const qint64 mainPaintedCpu = painted.doneCpu();

        if (mode == "app-during") {
            std::optional<Bench::Stopwatch> posted;
            painted.arm(pageName);
            preparation->afterStep = [&posted, open] {
                if (!posted) {
                    posted.emplace();
                    QMetaObject::invokeMethod(
                        open, [open] { open->click(); }, Qt::QueuedConnection);
                }
            };
            const qint64 done = painted.wait();
            report("app-during", body, "first",
                {done - posted->wall, painted.doneCpu() - posted->cpu});
            return 0;
        }
        Bench::settle(150);
        if (preparation) {
            while (!preparation->isFinished())
                Bench::settle(10);
            // Each step from the end of the one before (the first from the main window's
            // paint): what a click made meanwhile could have to wait for.
            qint64 longest = 0, longestCpu = 0;
            std::pair<qint64, qint64> previous{mainPainted, mainPaintedCpu};
            for (const auto &done : stepsDone) {
                longest = std::max(longest, done.first - previous.first);
                longestCpu = std::max(longestCpu, done.second - previous.second);
                previous = done;
            }
            Bench::record({{"case", "preparation"}},
                {{"steps", qint64(stepsDone.size())}, {"longest_step_ns", longest},
                    {"longest_step_cpu_ns", longestCpu},
                    {"total_ns", stepsDone.back().first - mainPainted},
                    {"total_cpu_ns", stepsDone.back().second - mainPaintedCpu}});
        }

        report(mode.constData(), body, "first", timeOpen(painted, open, pageName));
        Bench::settle(50);
        for (int i = 0; i < laterVisits; ++i) {
            goBack(painted, app.windows().window(bodyPage), main);
            report(mode.constData(), body, "later", timeOpen(painted, open, pageName));
            Bench::settle(50);
        }
    } else if (mode.startsWith("floor")) {
        Bench::FloorOptions options;
        options.pictures = mode == "floor+picture" || mode == "floor+all";
        if (mode == "floor+text" || mode == "floor+all") {
            const QString path = bodyDir + u'/' + body.fileName.toString();
            options.text = bodyText(readBodyFile(path).bytes);
        }
        const char *label = mode.constData();
        Bench::FloorWindows windows(options);
        windows.connectButton(bodyButton, bodyPage);
        painted.arm(windows.main());
        Bench::FloorWindows::show(windows.main());
        painted.wait();
        Bench::settle(150);

        QPushButton *open = button(windows.main(), bodyButton);
        report(label, body, "first", timeOpen(painted, open, pageName));
        Bench::settle(50);

        // The picture the program would have decoded on this first visit, decoded here
        // by libjpeg itself to the size Qt's reader would ask of it.
        const QResource resource(Bench::pictureResource(bodyPage));
        const QByteArray data = resource.uncompressedData();
        const QSize size = Bench::libjpegSize(data);
        const int eighths = Bench::reducedEighths(size, Bench::pictureBoxSize(bodyPage));
        const Bench::Stopwatch watch;
        const QImage image = Bench::libjpegDecode(data, eighths);
        report(label, body, "decode", watch.elapsed());
        if (image.isNull())
            Bench::die("libjpeg decoded nothing");

        for (int i = 0; i < laterVisits; ++i) {
            goBack(painted, windows.page(bodyPage), windows.main());
            report(label, body, "later", timeOpen(painted, open, pageName));
            Bench::settle(50);
        }
    } else {
        Bench::die("the mode is app, app-unprepared, app-during, floor, floor+picture, "
                   "floor+text or floor+all");
    }
    return 0;
}
