// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The one instance of each of the eleven windows. A window is built from its definition
// the first time anything asks for it and then lives, hidden or shown, until the end.

#include "screens/windowbuilder.h"
#include "screens/windowdefinitions.h"

#include <array>
#include <functional>

class QMainWindow;
class QPlainTextEdit;

namespace Skyvane {

class WindowRegistry
{
public:
    // Where the windows' definitions come from.
    using Definitions = std::function<WindowDef(WindowId)>;

    // Every command of every window built here runs through `run`.
    explicit WindowRegistry(CommandHandler run = {}, Definitions definitions = windowDefinition);
    ~WindowRegistry();

    QMainWindow *window(WindowId id);
    // The window's text box (building the window first if need be); null on Form1.
    QPlainTextEdit *textBox(WindowId id);
    bool isCreated(WindowId id) const;
    void show(WindowId id);
    void hide(WindowId id);
    // Closes every window built so far.
    void closeAll();

private:
    BuiltWindow &built(WindowId id);

    CommandHandler m_run;
    Definitions m_definitions;
    std::array<BuiltWindow, WindowCount> m_windows;
};

} // namespace Skyvane
