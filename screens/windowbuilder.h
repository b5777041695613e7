// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Turns a window definition into Qt widgets. Every window of the program is built here and
// nowhere else, so a rule such as "labels never take the focus" holds for all eleven.

#include "screenmodel.h"

#include <memory>

class QFont;
class QMainWindow;
class QRect;

namespace Skyvane {

// A definition's rectangle in Qt's device-independent pixels, relative to its container.
QRect pixelRect(const ControlDef &control);

QFont qtFont(const FontDef &font);

// Builds the window hidden, with its controls, menu, fixed client size and initial focus.
// Each control's and menu's object name is its name in the definition.
std::unique_ptr<QMainWindow> buildWindow(const WindowDef &definition);

} // namespace Skyvane
