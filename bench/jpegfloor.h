// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// libjpeg called directly: the floor that the program's picture decoder is measured against.

#include <QByteArrayView>
#include <QImage>
#include <QSize>

namespace Bench {

// The reduction Qt's JPEG reader asks libjpeg for when it is to deliver `box`: the largest
// one (in eighths) whose result still covers the box. An empty box: no reduction.
int reducedEighths(QSize image, QSize box);

// Decodes JPEG data into a 32-bit image, reduced to `eighths`/8 of its size by libjpeg
// itself (8: full size), with libjpeg's default (accurate) DCT and upsampling.
QImage libjpegDecode(QByteArrayView data, int eighths = 8);

// The size in the file's header.
QSize libjpegSize(QByteArrayView data);

} // namespace Bench
