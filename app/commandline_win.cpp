// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The arguments from Windows' wide command line, split by the system's own rules as Qt
// splits them for QCoreApplication::arguments().

#include "app/commandline.h"

#include <windows.h>

#include <shellapi.h>

namespace Skyvane {

QStringList systemArguments(int argc, char *argv[])
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    if (wide == nullptr) {
        // Out of memory: what MinGW's argv holds is the next best.
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return arguments;
    }
    for (int i = 0; i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace Skyvane
