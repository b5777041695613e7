// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// What icongen writes and where, shared by the tool and its test.

#include "ico.h"

#include <QString>

#include <array>
#include <vector>

namespace icongen {

// Sizes of the freedesktop hicolor PNGs.
inline constexpr std::array<int, 8> kHicolorSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The three images of skyvane.ico, in file order: 32 px 2-colour,
// 32 px 16-colour, 16 px 16-colour.
std::vector<IcoEntry> icoEntries();

// Paths of the outputs relative to the output directory.
QString icoPath();
QString windowIconPath();
QString hicolorPath(int size);

// Writes every output under outDir, creating folders as needed.  Returns an
// empty string on success, otherwise a message naming the file that failed.
QString writeAll(const QString &outDir);

} // namespace icongen
