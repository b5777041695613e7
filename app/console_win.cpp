// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The console of a Windows GUI-subsystem program (console.h says which way a text takes).

#include "app/console.h"

#include <windows.h>

namespace Skyvane {

namespace {

bool writeAll(HANDLE handle, const QString &text)
{
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        // A console shows any character, whatever its code page.
        DWORD written = 0;
        return WriteConsoleW(handle, text.utf16(), DWORD(text.size()), &written, nullptr)
            && written == DWORD(text.size());
    }
    // A file or a pipe: Windows line ends, in the system's code page.
    QString lines = text;
    const QByteArray bytes = lines.replace(u'\n', QStringLiteral("\r\n")).toLocal8Bit();
    DWORD written = 0;
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr)
        && written == DWORD(bytes.size());
}

class WindowsConsole final : public Console
{
public:
    bool hasStandardHandle(Stream stream) override
    {
        const HANDLE handle = standardHandle(stream);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE
            && GetFileType(handle) != FILE_TYPE_UNKNOWN;
    }

    bool writeStandard(Stream stream, const QString &text) override
    {
        return writeAll(standardHandle(stream), text);
    }

    bool attachParentConsole() override
    {
        // A GUI program starts without a console, and AttachConsole refuses a process that
        // has one: a console it already has is written to as it is.
        return GetConsoleWindow() != nullptr || AttachConsole(ATTACH_PARENT_PROCESS);
    }

    bool writeConsole(const QString &text) override
    {
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console == INVALID_HANDLE_VALUE)
            return false;
        const bool written = writeAll(console, text);
        CloseHandle(console);
        return written;
    }

    void showMessageBox(const QString &text, bool error) override
    {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()), L"Velbrook Skyvane",
            MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION));
    }

private:
    static HANDLE standardHandle(Stream stream)
    {
        return GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    }
};

} // namespace

Console &systemConsole()
{
    static WindowsConsole console;
    return console;
}

} // namespace Skyvane
