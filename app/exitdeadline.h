// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The end of the program on Wayland. With its windows gone, the program takes down Qt's
// connection to the compositor, and Qt stops its two event threads there one after the
// other. Where the main thread has just prepared a read that the first thread was to take
// up, that thread may see the stop first and leave the read unfinished; the second then
// waits for it for ever in wl_display_read_events, and the program, with nothing left on
// screen, never ends (seen with Qt 6.4 and 6.8, while the processors were busy). So on
// Wayland the teardown has a deadline, past which the process ends with the status that
// the program ended with.

#include <chrono>
#include <thread>

namespace Skyvane {

class ExitDeadline
{
public:
    // From now on the process ends with status once limit has passed, unless this object is
    // destroyed first: declared before the QApplication, it lives until after its teardown.
    void start(int status, std::chrono::milliseconds limit);
    // Starts the deadline on the Wayland platform; returns status, for main to return.
    int leaving(int status);

private:
    std::jthread m_watch;
};

} // namespace Skyvane
