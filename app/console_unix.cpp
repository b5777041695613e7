// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The console of systems where a program always has its standard streams.

#include "app/console.h"

#include <cstdio>

namespace Skyvane {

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

} // namespace Skyvane
