// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Turns a window definition into Qt widgets. Every window of the program is built here and
// nowhere else, so a rule such as "labels never take the focus" holds for all eleven.

#include "screenmodel.h"

#include <functional>
#include <memory>
#include <stdexcept>

class QFont;
class QGroupBox;
class QMainWindow;
class QPlainTextEdit;
class QRect;

namespace Skyvane {

// A definition the builder cannot turn into a working window: a control placed in a frame
// that is not defined before it, a push button or menu item without a command, a command
// on a control that cannot run one, more than one text box, or a reading order that does
// not name every control exactly once. The message names the
// window and the control. Refused in every build, not only where asserts are compiled in.
class DefinitionError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Runs a command of a built window; given by the builder's caller.
using CommandHandler = std::function<void(const Command &)>;

// A built window and the controls its caller reaches after building.
struct BuiltWindow
{
    std::unique_ptr<QMainWindow> window;
    QPlainTextEdit *textBox = nullptr; // the window's text box; null where it has none
};

// A definition's rectangle in Qt's device-independent pixels, relative to its container.
QRect pixelRect(const ControlDef &control);

// Where a frame's caption is drawn, in the frame's coordinates: its place in the top border,
// as wide as the caption in the frame's font. Empty for a frame without a caption.
QRect captionRect(const QGroupBox *frame);

// A definition's font in the face that this system draws it with (look.h).
QFont qtFont(const FontDef &font);

// Builds the window hidden, with its controls, menu, fixed client size and initial focus.
// Each control's and menu's object name is its name in the definition. Every push button
// and menu item runs its command through `run`; without one, commands do nothing.
// Throws DefinitionError for a definition that cannot be built as written.
BuiltWindow buildWindow(const WindowDef &definition, const CommandHandler &run = {});

} // namespace Skyvane
