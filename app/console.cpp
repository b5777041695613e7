// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The choice between the ways a command-line answer can reach the user, on every system;
// each system's console is in console_unix.cpp or console_win.cpp.

#include "app/console.h"

namespace Skyvane {

AnswerRoute answer(Console &console, Stream stream, const QString &text)
{
    if (console.hasStandardHandle(stream) && console.writeStandard(stream, text))
        return AnswerRoute::Standard;
    if (console.attachParentConsole() && console.writeConsole(text))
        return AnswerRoute::ParentConsole;
    console.showMessageBox(text, stream == Stream::Error);
    return AnswerRoute::MessageBox;
}

} // namespace Skyvane
