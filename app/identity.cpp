// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// What the program tells the desktop about itself: its name, version, desktop entry and the
// icon every window shows.

#include "app/identity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#ifndef SKYVANE_VERSION
#error "SKYVANE_VERSION comes from the build: the project version as the program shows it"
#endif

namespace Skyvane {

void applyIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Velbrook Skyvane"));
    QApplication::setApplicationVersion(QStringLiteral(SKYVANE_VERSION));
    // The installed desktop entry's name (the AppStream id), so desktops can pair windows
    // with the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.velbrook.Skyvane"));

    // The icon is compiled in (resource "/icon", one PNG per size); the window manager
    // and the task bar pick the size they need.
    QIcon icon;
    QDirIterator it(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        icon.addFile(it.next());
    QApplication::setWindowIcon(icon);
}

} // namespace Skyvane
