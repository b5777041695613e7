// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Where the answers to --help, --version and a refused option go. On Linux that is simply
// standard output or standard error. On Windows the program is built for the GUI subsystem
// and has no console of its own: cmd.exe and PowerShell hand it a standard handle only when
// its output is redirected. Without one it writes to the console of the process that
// started it, and where there is none (started from Explorer or a shortcut) it shows the
// text in a message box.

#include <QByteArray>
#include <QString>

namespace Skyvane {

enum class Stream { Output, Error };

// What the system handed down for a standard stream.
enum class Handle {
    None,    // nothing: a GUI program started without a redirection
    Console, // a console's own handle, which a program of the GUI subsystem may not write to
    File,    // a file, a pipe, or on Linux whatever the stream is: the answer's place
};

// The way a text reached the user.
enum class AnswerRoute {
    Standard,      // the standard handle it was given: a terminal, a file or a pipe
    ParentConsole, // the console of the process that started it
    MessageBox,    // there was no console to write to
    Failed,        // the file or pipe it was given did not take it (a full disk, a closed
                   // stream); standard error says so where it still can
};

// What the system gave the program, and the means to write. Each write says whether the
// whole text went out.
class Console
{
public:
    virtual ~Console() = default;
    virtual Handle standardHandle(Stream stream) = 0;
    // On failure, `reason` says why, in the system's words.
    virtual bool writeStandard(Stream stream, const QString &text, QString &reason) = 0;
    // Attaches to the console of the process that started the program, if it has one.
    virtual bool attachParentConsole() = 0;
    virtual bool writeConsole(const QString &text) = 0;
    virtual void showMessageBox(const QString &text, bool error) = 0;
};

// Gives the text to the first of these that takes it: the standard handle, the parent's
// console, a message box (an error's with the error icon). A file or a pipe that does not
// take it is the end: the answer failed, and what failed is told on standard error (by the
// same rules) unless that is the stream that failed.
AnswerRoute answer(Console &console, Stream stream, const QString &text);

// Windows code page numbers.
constexpr unsigned Utf8CodePage = 65001;

// The code page of an answer written to a file or a pipe on Windows: that of the console
// the program was started from (0: none), which is what cmd.exe's type and more and
// PowerShell (its [Console]::OutputEncoding) read a program's output with, and what
// Windows' own console programs write there; without one, the OEM code page, every
// console's default.
unsigned pipeCodePage(unsigned parentConsoleCodePage, unsigned oemCodePage);

// An answer's bytes for a file or a pipe on Windows: Windows line ends, in `codePage`;
// UTF-8 without a byte-order mark, which a console or PowerShell set to UTF-8 would show.
// `encode` converts to any other code page, a character it lacks becoming '?'.
QByteArray pipeBytes(const QString &text, unsigned codePage,
    QByteArray (*encode)(const QString &text, unsigned codePage));

// This system's console: the standard streams on Linux, the rules above on Windows.
Console &systemConsole();

} // namespace Skyvane
