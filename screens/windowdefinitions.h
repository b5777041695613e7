// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The eleven windows of the program: the main window and the ten body pages.

#include "screenmodel.h"

#include <array>

namespace Skyvane {

enum class WindowId {
    Form1,
    Form2,
    Form3,
    Form4,
    Form5,
    Form6,
    Form7,
    Form8,
    Form9,
    Form10,
    Form11
};

inline constexpr int WindowCount = 11;

constexpr int windowIndex(WindowId id)
{
    return static_cast<int>(id);
}
constexpr WindowId windowAt(int index)
{
    return static_cast<WindowId>(index);
}

// Body n (an index into Bodies) has the page Form(n + 2).
constexpr WindowId pageOf(int body)
{
    return windowAt(body + 1);
}

QString windowName(WindowId id);

// Texts that appear on the main window and again on every page.
QString imageCreditText();
QString disclaimerText();

WindowDef mainWindowDefinition();
WindowDef pageDefinition(WindowId page); // Form2 to Form11
WindowDef windowDefinition(WindowId id);

} // namespace Skyvane
