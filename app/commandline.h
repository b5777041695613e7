// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The command line, read before the QApplication exists: --help and --version are answered
// without a display, and an argument that neither the program nor Qt takes is refused.
// Qt's own options (-platform, -style, -display...) stay in argv for QApplication to take,
// and what it leaves there (an X11 option on another platform) is refused after it.

#include <QString>
#include <QStringList>

#include <optional>

namespace Skyvane {

struct CommandLine
{
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    QString error;        // Refuse: what is wrong, one sentence
    bool display = false; // Run: Qt's -display DISPLAY names the X server to use
};

// `arguments` as main() received them, the program's own path first.
CommandLine readCommandLine(const QStringList &arguments);

// What QApplication left of the arguments (QCoreApplication::arguments()), on `platform`:
// anything but the program's own path is refused.
CommandLine readLeftovers(const QStringList &arguments, const QString &platform);

// The text of --help, also shown after a refusal.
QString usageText();
// The text of --version: "skyvane 1.00".
QString versionText();

// The arguments as the system holds them, the program's own path first: argv in the
// locale's encoding; on Windows the wide command line, read as Qt reads it (MinGW's argv
// has it in the ANSI code page, which turns any other character into '?').
QStringList systemArguments(int argc, char *argv[]);

// Answers the command line (readCommandLine): the exit status when the program ends here (0
// after --help or --version, 1 where that answer could not be written, 2 after a refusal,
// with the usage on standard error), nothing when it runs.
std::optional<int> answerCommandLine(const CommandLine &line);

// Answers what QApplication left of the command line, once it exists: status 2 after a
// refusal, with the same message and usage, nothing when the program runs.
std::optional<int> answerLeftovers();

} // namespace Skyvane
