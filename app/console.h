// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Where the answers to --help, --version and a refused option go. On Linux that is simply
// standard output or standard error. On Windows the program is built for the GUI subsystem
// and has no console of its own: cmd.exe and PowerShell hand it a standard handle only when
// its output is redirected. Without one it writes to the console of the process that
// started it, and where there is none (started from Explorer or a shortcut) it shows the
// text in a message box.

#include <QString>

namespace Skyvane {

enum class Stream { Output, Error };

// The way a text reached the user.
enum class AnswerRoute {
    Standard,      // the standard handle it was given: a terminal, a file or a pipe
    ParentConsole, // the console of the process that started it
    MessageBox,    // there was no console to write to
};

// What the system gave the program, and the means to write. Each write says whether the
// whole text went out.
class Console
{
public:
    virtual ~Console() = default;
    // A standard handle for the stream was handed down: a terminal, a file or a pipe.
    virtual bool hasStandardHandle(Stream stream) = 0;
    virtual bool writeStandard(Stream stream, const QString &text) = 0;
    // Attaches to the console of the process that started the program, if it has one.
    virtual bool attachParentConsole() = 0;
    virtual bool writeConsole(const QString &text) = 0;
    virtual void showMessageBox(const QString &text, bool error) = 0;
};

// Gives the text to the first of these that takes it: the standard handle, the parent's
// console, a message box (an error's with the error icon).
AnswerRoute answer(Console &console, Stream stream, const QString &text);

// This system's console: the standard streams on Linux, the rules above on Windows.
Console &systemConsole();

} // namespace Skyvane
