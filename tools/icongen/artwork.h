// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The Skyvane icon picture: a classic application window (blue title bar with
// caption buttons, grey frame, menu line, white client area).  The 16 and 32
// pixel versions are hand-placed pixel art in the 16-colour VGA palette so
// they stay crisp in the ICO; every other size is painted anti-aliased.

#include <QImage>

#include <array>
#include <vector>

namespace icongen {

inline constexpr int kTransparent = -1;

// A square picture stored as palette indices, top row first.
struct IndexedArt
{
    int size = 0;
    std::vector<int> pixels; // size * size entries, kTransparent or >= 0

    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

using Palette = std::vector<QRgb>;

// The 16 colours of the VGA set, in the order Windows uses for 4-bit icons.
const Palette &vgaPalette();
// Black and white, for the 1-bit icon.
const Palette &monoPalette();

// Hand-drawn art for size 16 or 32, in vgaPalette() indices, or with mono
// set, the same picture in monoPalette() indices (dark ink black, light ink
// white, transparency kept).
IndexedArt pixelArt(int size, bool mono = false);

// ARGB32 image of indexed art (transparent pixels become fully transparent).
QImage toImage(const IndexedArt &art, const Palette &palette);

// Anti-aliased drawing of the picture at any size >= 16.
QImage paintedIcon(int size);

// The image used for a PNG of the given size: pixel art where it exists,
// the painted version otherwise.
QImage iconImage(int size);

} // namespace icongen
