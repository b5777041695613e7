// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The choice between the ways a command-line answer can reach the user, on every system;
// each system's console is in console_unix.cpp or console_win.cpp.

#include "app/console.h"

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

} // namespace Skyvane
