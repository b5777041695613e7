// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Fixed-size windows on native Wayland. Where the compositor draws no title bars (Weston,
// GNOME), Qt draws its own, and it always has a maximize button, even on a window whose size
// is fixed. A click on it asks the compositor to maximize the window; the compositor then
// demands the size of the screen, and a window that keeps its own size breaks the protocol:
// the connection is closed and the program ends. Here such a window lets the compositor
// have its way for a moment and then asks to be made normal again, so that it keeps its
// size and a click on maximize changes nothing.

namespace Skyvane {

// Watches every fixed-size window of the program, on the Wayland platform only. Needs the
// QApplication to exist.
void keepFixedSizesOnWayland();

} // namespace Skyvane
