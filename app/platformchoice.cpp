// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "app/platformchoice.h"

#include <QtGlobal>

namespace Skyvane {

namespace {

std::optional<QByteArray> variable(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

} // namespace

PlatformEnvironment currentPlatformEnvironment(bool displayOption)
{
    return {variable("QT_QPA_PLATFORM"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE"),
        variable("DISPLAY"), displayOption};
}

std::optional<QByteArray> platformToSet(const PlatformEnvironment &environment)
{
    // Qt takes an empty QT_QPA_PLATFORM for none.
    if (!environment.qpaPlatform.value_or(QByteArray()).isEmpty())
        return std::nullopt;
    // Qt puts Wayland first when WAYLAND_DISPLAY is set at all, or the session says so.
    const bool waylandSession
        = environment.waylandDisplay || environment.sessionType == QByteArray("wayland");
    if (!waylandSession)
        return std::nullopt;
    // The person named an X server: that one or none, never Wayland in its place.
    if (environment.displayOption)
        return QByteArray("xcb");
    // xcb needs a display to connect to.
    const bool x11 = !environment.display.value_or(QByteArray()).isEmpty();
    if (!x11)
        return std::nullopt;
    // A DISPLAY can outlive its X server (left in a tmux or systemd user environment, an
    // XWayland that is off or failed, a closed ssh -X tunnel): where xcb cannot connect, Qt
    // goes on to the next platform of the list instead of ending.
    return QByteArray("xcb;wayland");
}

} // namespace Skyvane
