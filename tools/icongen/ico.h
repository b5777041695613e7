// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Writer for Windows .ico files holding palette (1- or 4-bit) images.  Qt can
// read ICO but writes only 32-bit images, and the classic 2- and 16-colour
// entries are what older shells and the resource compiler expect, so the
// format is produced here byte by byte.

#include "artwork.h"

#include <QByteArray>

#include <vector>

namespace icongen {

struct IcoEntry
{
    IndexedArt art;   // indices into palette; kTransparent goes into the AND mask
    Palette palette;  // 2 colours for 1 bit per pixel, 16 for 4
    int bitsPerPixel; // 1 or 4
};

// The complete file: ICONDIR, one ICONDIRENTRY per image, then each image
// as a BITMAPINFOHEADER DIB (palette, XOR bitmap, AND mask), in order.
QByteArray encodeIco(const std::vector<IcoEntry> &entries);

} // namespace icongen
