// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// skyvane-holdfile FILE: opens FILE on Windows sharing nothing, as an editor or a virus
// scanner may hold it, says "held" on standard output, and keeps it open until its
// standard input ends. The test under Wine opens a body file the program then cannot.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>

int main()
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        std::fputs("usage: skyvane-holdfile FILE\n", stderr);
        return 2;
    }
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(
            stderr, "skyvane-holdfile: cannot open the file (error %lu)\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) { }
    CloseHandle(file);
    return 0;
}
