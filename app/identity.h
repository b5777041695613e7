// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The program's name, version and icon, given to the application once, before the first
// window: every window and dialog then takes its icon from the application.

namespace Skyvane {

// Sets the application name, version (the project version as shown: "1.00" for 1.0),
// desktop file name and window icon. Needs the QApplication to exist.
void applyIdentity();

} // namespace Skyvane
