// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The body table: which main-window button opens which page, and the file that page reads.
// Both the buttons and the loader take their rows from here.

#include "screens/windows.h"

#include <array>

namespace Skyvane {

struct Body
{
    const char *button; // push button on Form1
    WindowId page;
    const char *fileName; // in the program's own directory
};

inline constexpr std::array<Body, 10> Bodies{{
    {"Command1", WindowId::Form2, "Sun.txt"},
    {"Command2", WindowId::Form3, "Mercury.txt"},
    {"Command3", WindowId::Form4, "Venus.txt"},
    {"Command4", WindowId::Form5, "Earth.txt"},
    {"Command5", WindowId::Form6, "Mars.txt"},
    {"Command6", WindowId::Form7, "Jupiter.txt"},
    {"Command7", WindowId::Form8, "Saturn.txt"},
    {"Command8", WindowId::Form9, "Uranus.txt"},
    {"Command9", WindowId::Form10, "Neptune.txt"},
    {"Command10", WindowId::Form11, "Pluto.txt"},
}};

} // namespace Skyvane
