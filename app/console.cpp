// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The choice between the ways a command-line answer can reach the user, and the console
// of systems where a program always has its standard streams (console_windows.cpp is
// Windows' own).

#include "app/console.h"

#include <QtGlobal>

#include <cstdio>

namespace Skyvane {

AnswerRoute answer(Console &console, Stream stream, const QString &text)
{
    if (console.hasStandardHandle(stream) && console.writeStandard(stream, text))
        return AnswerRoute::Standard;
    if (console.attachParentConsole() && console.writeConsole(text))
        return AnswerRoute::ParentConsole;
    console.showMessageBox(text, stream == Stream::Error);
    return AnswerRoute::MessageBox;
}

#ifndef Q_OS_WIN

namespace {

class StandardStreams final : public Console
{
public:
    bool hasStandardHandle(Stream) override { return true; }
    bool writeStandard(Stream stream, const QString &text) override
    {
        std::FILE *file = stream == Stream::Output ? stdout : stderr;
        return std::fputs(text.toLocal8Bit().constData(), file) >= 0 && std::fflush(file) == 0;
    }
    // A closed standard stream leaves nowhere else to write.
    bool attachParentConsole() override { return false; }
    bool writeConsole(const QString &) override { return false; }
    void showMessageBox(const QString &, bool) override { }
};

} // namespace

Console &systemConsole()
{
    static StandardStreams console;
    return console;
}

#endif

} // namespace Skyvane
