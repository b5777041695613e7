// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The program's frame. Application owns the window registry; every push button and menu
// item of every window runs its command through run(), which maps the command to its
// action and is the one place where a failure that a command does not handle is reported
// and ends the program.
//
//   main.cpp: answerCommandLine (--help, --version, a refusal: through the Console),
//             platformToSet, QApplication, answerLeftovers,
//             installQtTranslationsKeepingDirection, applyIdentity, installLook,
//             installAccessibleWidgets, keepFixedSizesOnWayland, Application::start (a
//             command like any other; FirstVisitPreparation is set up on the main window
//             before it is shown), then the event loop
//   Application -> WindowRegistry -> buildWindow(windowDefinition(id), run)
//     a page's picture: decodePicture, handed over when the preparation has it ready
//   a click or menu choice -> run(Command), one switch:
//     OpenPage n -> openPage(n) -> readBodyFile + bodyText -> the page's text box
//     Back n -> back(page of n)      Exit -> Dialogs::confirmQuit -> quit(0)
//   a Failure a command returns -> Dialogs::reportFailure -> quit(1)

#include "app/failure.h"
#include "app/windowregistry.h"

#include <QString>

#include <functional>
#include <optional>

class QMainWindow;

namespace Skyvane {

class Dialogs;

class Application
{
public:
    // Ends the program with an exit status; by default QCoreApplication::exit.
    using Ending = std::function<void(int exitStatus)>;

    Application(Dialogs &dialogs, QString bodyDirectory, Ending ending = {},
        WindowRegistry::Definitions definitions = windowDefinition);

    // Called with the main window once it is built and before it is first shown.
    using BeforeShow = std::function<void(QMainWindow *mainWindow)>;

    // Shows the main window, as a command: a failure is reported and ends the program.
    // Returns the exit status when the program has ended so, before any event loop could
    // take it; nothing when it runs on, and the event loop is the caller's.
    std::optional<int> start(const BeforeShow &beforeShow = {});

    WindowRegistry &windows() { return m_windows; }

    // Runs one command of a window.
    void run(const Command &command);
    // Runs one piece of work as a command. A Failure it returns stops it where it is,
    // leaves what it had done in place, is reported to the user, and then ends the
    // program with status 1. An exception it throws (a window definition the builder
    // refuses, memory running out) is reported and ends the program the same way.
    void run(const std::function<Outcome()> &work);

    Outcome openPage(int body);
    void back(WindowId page);
    void exitCommand();

    // Closes every window built so far and ends the program.
    void quit(int exitStatus);

    // The full path of a body's text file.
    QString bodyFilePath(int body) const;

private:
    QMainWindow *visibleWindow();

    Dialogs &m_dialogs;
    QString m_bodyDirectory;
    Ending m_ending;
    std::optional<int> m_exitStatus;
    WindowRegistry m_windows;
};

} // namespace Skyvane
