// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The look that the fixed layouts were drawn for: the widget style, and the face each font
// of the definitions is drawn with on this system.

#include <QFont>
#include <QString>

#include <functional>

namespace Skyvane {

// The face to draw a face of the definitions with, given which faces this system has as
// scalable fonts. Each face has its own candidates, in order: "Arial" and "Calibri" are
// drawn as they are where they exist, else with their metric-compatible twins (Liberation
// Sans, Carlito). "MS Sans Serif" is never drawn as itself: on Windows it is a bitmap font,
// made in a few fixed sizes only, so its TrueType twin Microsoft Sans Serif takes its place,
// or Liberation Sans. Any other face (a menu font that the system names) is drawn as it is
// where it exists. A face none of whose candidates exists takes the first sans-serif
// stand-in that does, so that a missing face never falls back to a serif one; with none at
// all, the face is left as it is.
QString chooseFace(const QString &face, const std::function<bool(const QString &)> &installed);

// chooseFace with this system's fonts (the QApplication must exist). It asks about the few
// faces concerned only.
QString drawnFace(const QString &face);

// The same font in the face this system draws its family with (drawnFace), never in a
// serif fallback, and smoothed. Every font of the windows, menus and message boxes is
// drawn so.
QFont inDrawnFace(QFont font);

// Once, before the first window is built: sets the widget style, and gives the menu bar and
// its menus the system's menu font, in a face this system has.
void installLook();

} // namespace Skyvane
