// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The console of systems where a program always has its standard streams.

#include "app/console.h"

#include <QtGlobal>

#include <cerrno>
#include <cstdio>

namespace Skyvane {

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

} // namespace Skyvane
