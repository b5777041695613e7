// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Start-up as the program does it (app/main.cpp), ending right after the main window's
// first paint. Prints the monotonic time of that moment; bench/run.py subtracts the time
// at which it started the process.

#include "common.h"

#include "app/application.h"
#include "app/identity.h"
#include "screens/look.h"
#include "screens/preparation.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    Skyvane::applyIdentity();
    Skyvane::installLook();

    Bench::PaintWait painted;
    painted.arm(nullptr);

    Bench::NoDialogs dialogs;
    Skyvane::Application app(dialogs, QCoreApplication::applicationDirPath());
    // As the program does; its steps run only after the first paint, which ends this run.
    app.start([](QMainWindow *mainWindow) { new Skyvane::FirstVisitPreparation(mainWindow); });
    const qint64 at = painted.wait();
    Bench::record({{"case", "startup"}}, {{"painted_ns", at}});
    return 0;
}
