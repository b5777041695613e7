// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// icongen: draws the Velbrook Skyvane icon and writes skyvane.ico, the
// hicolor PNGs and the window-icon PNG into the given folder (normally
// assets/icon).  The output depends only on this source, so rerunning it
// leaves a clean checkout unchanged.

#include "generate.h"

#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr,
            "usage: icongen OUTDIR\n"
            "writes skyvane.ico, skyvane.png and hicolor/NxN/apps/skyvane.png\n");
        return 2;
    }
    try {
        const QString error = icongen::writeAll(QString::fromLocal8Bit(argv[1]));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "icongen: %s\n", qPrintable(error));
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
