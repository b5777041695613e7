// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Which of Qt's display platforms the program runs on, decided before the QApplication
// exists. In a Wayland session Qt takes Wayland first, and there a window can neither set nor
// read its position: a window hidden and shown again (the main window after a page) is
// placed anew by the compositor. Through X11 (XWayland) it comes back where it was, its size
// stays fixed and its title bar has no maximize button. So where X11 is at hand too, the
// program asks for xcb, and for Wayland after it where no X server answers. A platform the
// person chose stands: QT_QPA_PLATFORM is left alone, and Qt lets -platform win over it.
// So does an X server the person named with -display: xcb alone, which says that nothing
// answers there and ends, as Qt does outside a Wayland session.

#include <QByteArray>

#include <optional>

namespace Skyvane {

// The environment variables that Qt's own choice depends on.
struct PlatformEnvironment
{
    std::optional<QByteArray> qpaPlatform;    // QT_QPA_PLATFORM
    std::optional<QByteArray> waylandDisplay; // WAYLAND_DISPLAY
    std::optional<QByteArray> sessionType;    // XDG_SESSION_TYPE
    std::optional<QByteArray> display;        // DISPLAY
    bool displayOption = false;               // -display DISPLAY on the command line
};

// The environment of this process; `displayOption`: whether its command line has -display.
PlatformEnvironment currentPlatformEnvironment(bool displayOption);

// The value to give QT_QPA_PLATFORM before the QApplication exists, or nothing to leave Qt
// its own choice.
std::optional<QByteArray> platformToSet(const PlatformEnvironment &environment);

} // namespace Skyvane
