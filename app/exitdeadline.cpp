// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "app/exitdeadline.h"

#include <QGuiApplication>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace Skyvane {

void ExitDeadline::start(int status, std::chrono::milliseconds limit)
{
    m_watch = std::jthread([status, limit](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any calledOff;
        std::unique_lock lock(mutex);
        // Waits until the limit, or until the object goes and asks this thread to stop.
        calledOff.wait_for(lock, stop, limit, [] { return false; });
        if (!stop.stop_requested())
            std::_Exit(status);
    });
}

int ExitDeadline::leaving(int status)
{
    // Long enough for any teardown that is going to finish, even under the sanitizers on
    // a busy machine; short beside a program that never ends.
    constexpr std::chrono::seconds limit(3);
    // "wayland", or a variant such as "wayland-egl".
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        start(status, limit);
    return status;
}

} // namespace Skyvane
