// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "app/platformchoice.h"

#include <QtGlobal>

#include <cstring>

namespace Skyvane {

namespace {

std::optional<QByteArray> variable(const char *name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

// Whether the arguments choose a platform, read as QGuiApplication reads them: each argument
// that starts with a dash, with one dash or two, "-platform" followed by a value. The options
// that take the next argument as their value are skipped with it, so that a window title
// "-platform" is not taken for the option. (Qt also lets -geometry, -title and -icon take a
// value where xcb is its first choice, which in a Wayland session it is not.) Qt reads
// -platform after QT_QPA_PLATFORM, so it would win anyway; read here, the environment stays
// as the person set it.
bool platformChosen(int argc, const char *const *argv)
{
    static constexpr const char *TakeValue[] = {"-platformpluginpath", "-platformtheme",
        "-qwindowgeometry", "-qwindowtitle", "-qwindowicon"};
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (!arg || arg[0] != '-')
            continue;
        if (arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, "-platform") == 0)
            return i + 1 < argc;
        for (const char *option : TakeValue) {
            if (std::strcmp(arg, option) == 0) {
                ++i;
                break;
            }
        }
    }
    return false;
}

} // namespace

PlatformEnvironment currentPlatformEnvironment()
{
    return {variable("QT_QPA_PLATFORM"), variable("WAYLAND_DISPLAY"), variable("XDG_SESSION_TYPE"),
        variable("DISPLAY")};
}

std::optional<QByteArray> platformToSet(
    const PlatformEnvironment &environment, int argc, const char *const *argv)
{
    // Qt takes an empty QT_QPA_PLATFORM for none.
    if (!environment.qpaPlatform.value_or(QByteArray()).isEmpty())
        return std::nullopt;
    // Qt puts Wayland first when WAYLAND_DISPLAY is set at all, or the session says so.
    const bool waylandSession
        = environment.waylandDisplay || environment.sessionType == QByteArray("wayland");
    // xcb needs a display to connect to.
    const bool x11 = !environment.display.value_or(QByteArray()).isEmpty();
    if (!waylandSession || !x11 || platformChosen(argc, argv))
        return std::nullopt;
    return QByteArray("xcb");
}

} // namespace Skyvane
