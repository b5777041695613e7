// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The choice between the ways a command-line answer can reach the user, and the console
// of systems where a program always has its standard streams (console_windows.cpp is
// Windows' own).

#include "app/console.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>

namespace Skyvane {

AnswerRoute answer(Console &console, Stream stream, const QString &text)
{
    const Handle handle = console.standardHandle(stream);
    if (handle != Handle::None) {
        QString reason;
        if (console.writeStandard(stream, text, reason))
            return AnswerRoute::Standard;
        if (handle == Handle::File) {
            if (stream == Stream::Output) {
                answer(console, Stream::Error,
                    QStringLiteral("skyvane: cannot write to standard output: %1\n").arg(reason));
            }
            return AnswerRoute::Failed;
        }
    }
    if (console.attachParentConsole() && console.writeConsole(text))
        return AnswerRoute::ParentConsole;
    console.showMessageBox(text, stream == Stream::Error);
    return AnswerRoute::MessageBox;
}

unsigned pipeCodePage(unsigned parentConsoleCodePage, unsigned oemCodePage)
{
    return parentConsoleCodePage != 0 ? parentConsoleCodePage : oemCodePage;
}

QByteArray pipeBytes(const QString &text, unsigned codePage,
    QByteArray (*encode)(const QString &text, unsigned codePage))
{
    QString lines = text;
    lines.replace(u'\n', QStringLiteral("\r\n"));
    return codePage == Utf8CodePage ? lines.toUtf8() : encode(lines, codePage);
}

#ifndef Q_OS_WIN

namespace {

class StandardStreams final : public Console
{
public:
    // Whatever a stream is here, nothing else could show the answer.
    Handle standardHandle(Stream) override { return Handle::File; }
    bool writeStandard(Stream stream, const QString &text, QString &reason) override
    {
        std::FILE *file = stream == Stream::Output ? stdout : stderr;
        if (std::fputs(text.toLocal8Bit().constData(), file) >= 0 && std::fflush(file) == 0)
            return true;
        reason = qt_error_string(errno);
        return false;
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
