// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The console of systems where a program always has its standard streams.

#include "app/console_unix.h"

#include "app/console.h"

#include <QtGlobal>

#include <cerrno>

namespace Skyvane {

bool writeStream(std::FILE *file, const QByteArray &bytes, bool last, QString &reason)
{
    bool written = std::fputs(bytes.constData(), file) >= 0 && std::fflush(file) == 0;
    if (!written)
        reason = qt_error_string(errno);
    if (last && std::fclose(file) != 0 && written) {
        written = false;
        reason = qt_error_string(errno);
    }
    return written;
}

namespace {

class StandardStreams final : public Console
{
public:
    // Whatever a stream is here, nothing else could show the answer.
    Handle standardHandle(Stream) override { return Handle::File; }
    // An answer on standard output (--help, --version) is the last the program writes
    // there: it is closed after, so that a write the system fails only then is seen too.
    bool writeStandard(Stream stream, const QString &text, QString &reason) override
    {
        const bool output = stream == Stream::Output;
        return writeStream(output ? stdout : stderr, text.toLocal8Bit(), output, reason);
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
