// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The program's frame. Application owns the window registry, attaches every command of
// every window when the registry builds it, and runs each command through run(), the one
// place where a failure that a command does not handle is reported and ends the program.
//
//   main.cpp -> Application -> WindowRegistry -> buildWindow(windowDefinition(id))
//   Form1's body buttons -> openPage(Bodies[row]) -> readBodyFile + bodyText -> Text1
//   a page's Back -> back(page)     File > Exit -> Dialogs::confirmQuit -> quit(0)

#include "app/bodies.h"
#include "app/windowregistry.h"

#include <QString>

#include <functional>

class QMainWindow;

namespace Skyvane {

class Dialogs;

class Application
{
public:
    // Ends the program with an exit status; by default QCoreApplication::exit.
    using Ending = std::function<void(int exitStatus)>;

    Application(Dialogs &dialogs, QString bodyDirectory, Ending ending = {});

    // Shows the main window; the event loop is the caller's.
    void start();

    WindowRegistry &windows() { return m_windows; }

    // Runs one command. A failure inside it stops it where it is, leaves what it had done
    // in place, is reported to the user, and then ends the program with status 1.
    void run(const std::function<void()> &command);

    void openPage(const Body &body);
    void back(WindowId page);
    void exitCommand();

    // Closes every window built so far and ends the program.
    void quit(int exitStatus);

    // The full path of a body's text file.
    QString bodyFilePath(const Body &body) const;

private:
    void attachCommands(WindowId id, QMainWindow *window);
    QMainWindow *visibleWindow();

    Dialogs &m_dialogs;
    QString m_bodyDirectory;
    Ending m_ending;
    WindowRegistry m_windows;
};

} // namespace Skyvane
