// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Checks of a built window as it is drawn with the fonts of the system it runs on. Used by
// the in-process tests and, under Wine, by skyvane-lookprobe.

#include <QStringList>

class QWidget;

namespace Skyvane {

// Every frame's caption is drawn, lies in its place in the frame's top border (so it is
// not cut at either end), fits the frame, and nothing else paints over it. One line per
// fault, naming the frame; empty when every caption is whole.
QStringList captionProblems(QWidget *window);

} // namespace Skyvane
