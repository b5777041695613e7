// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Velbrook Skyvane: the Sun and the nine planets, one page each.

#include "app/application.h"
#include "app/commandline.h"
#include "app/dialogs.h"
#include "app/exitdeadline.h"
#include "app/identity.h"
#include "app/platformchoice.h"
#include "app/translations.h"
#include "app/waylandfixedsize.h"
#include "screens/accessibility.h"
#include "screens/look.h"
#include "screens/preparation.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // --help and --version need no display: answered before Qt connects to one.
    const auto commandLine = Skyvane::readCommandLine(Skyvane::systemArguments(argc, argv));
    if (const auto status = Skyvane::answerCommandLine(commandLine))
        return *status;
    // X11 rather than Wayland where both are there, so that windows keep their places.
    if (const auto platform
        = Skyvane::platformToSet(Skyvane::currentPlatformEnvironment(commandLine.display)))
        qputenv("QT_QPA_PLATFORM", *platform);

    // Outlives the QApplication: it keeps a hanging teardown from keeping the program alive.
    Skyvane::ExitDeadline exitDeadline;
    QApplication qtApp(argc, argv);
    // What Qt left of the command line (an X11 option on another platform) is refused too.
    if (const auto status = Skyvane::answerLeftovers())
        return *status;
    // Closing the window on screen through the window manager ends the program, with status
    // 0 and no question: the other windows are hidden, and nothing could bring them back.
    QApplication::setQuitOnLastWindowClosed(true);
    // The message boxes' standard buttons in the system's language, before any window.
    const auto translations = Skyvane::installQtTranslationsKeepingDirection(QLocale::system());
    // Name, version and the icon that every window takes, before the first window.
    Skyvane::applyIdentity();
    // The widget style and font stand-ins the fixed layouts were drawn for.
    Skyvane::installLook();
    // Pictures reach screen readers as images with their names and descriptions.
    Skyvane::installAccessibleWidgets();
    // On Wayland, Qt's own title bar offers maximize also to the fixed-size windows.
    Skyvane::keepFixedSizesOnWayland();

    Skyvane::MessageBoxDialogs dialogs;
    // The body text files lie beside the executable, wherever it is started from.
    Skyvane::Application app(dialogs, QCoreApplication::applicationDirPath());
    // What the pages' first visits need, made ready while the program is idle once the main
    // window has been painted: set up before the window is shown, so as to see its first
    // paint whenever the platform makes it.
    const auto prepare
        = [](QMainWindow *mainWindow) { new Skyvane::FirstVisitPreparation(mainWindow); };
    if (const auto status = app.start(prepare))
        return exitDeadline.leaving(*status);
    return exitDeadline.leaving(QApplication::exec());
}
