// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The console of a Windows GUI-subsystem program (console.h says which way a text takes).

#include "app/console.h"

#include <windows.h>

namespace Skyvane {

namespace {

// Without a best fit: a character the code page lacks shows as '?', not as a look-alike
// (some code pages take no flags at all).
QByteArray toCodePage(const QString &text, unsigned codePage)
{
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int size = WideCharToMultiByte(
        codePage, flags, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    if (size == 0) {
        flags = 0;
        size = WideCharToMultiByte(
            codePage, flags, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    }
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(
        codePage, flags, wide, int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The code page of the console the program was started from, or 0. A program of the GUI
// subsystem has a console only once it attaches to that one.
unsigned parentConsoleCodePage()
{
    if (GetConsoleWindow() == nullptr && !AttachConsole(ATTACH_PARENT_PROCESS))
        return 0;
    return GetConsoleOutputCP();
}

bool writeAll(HANDLE handle, const QString &text, QString &reason)
{
    DWORD mode = 0;
    bool written = false;
    if (GetConsoleMode(handle, &mode)) {
        // A console shows any character, whatever its code page.
        DWORD count = 0;
        written = WriteConsoleW(handle, text.utf16(), DWORD(text.size()), &count, nullptr)
            && count == DWORD(text.size());
    } else {
        // A file or a pipe (pipeBytes says why this code page).
        const QByteArray bytes
            = pipeBytes(text, pipeCodePage(parentConsoleCodePage(), GetOEMCP()), toCodePage);
        DWORD count = 0;
        written = WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &count, nullptr)
            && count == DWORD(bytes.size());
    }
    if (!written)
        reason = qt_error_string(int(GetLastError()));
    return written;
}

class WindowsConsole final : public Console
{
public:
    Handle standardHandle(Stream stream) override
    {
        const HANDLE handle = stdHandle(stream);
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE
            || GetFileType(handle) == FILE_TYPE_UNKNOWN) {
            return Handle::None;
        }
        DWORD mode = 0;
        return GetConsoleMode(handle, &mode) ? Handle::Console : Handle::File;
    }

    bool writeStandard(Stream stream, const QString &text, QString &reason) override
    {
        return writeAll(stdHandle(stream), text, reason);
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
        QString reason;
        const bool written = writeAll(console, text, reason);
        CloseHandle(console);
        return written;
    }

    void showMessageBox(const QString &text, bool error) override
    {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()), L"Velbrook Skyvane",
            MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION));
    }

private:
    static HANDLE stdHandle(Stream stream)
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
