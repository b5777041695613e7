// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// One renderer per picture. Each paints a complete picture of the given
// size; main.cpp owns the list of files, sizes and JPEG settings.

#include "canvas.h"

namespace Skyvane::PictureGen {

Canvas renderSun(int width, int height);
Canvas renderMercury(int width, int height);
Canvas renderVenus(int width, int height);
Canvas renderEarth(int width, int height);
Canvas renderMars(int width, int height);
Canvas renderJupiter(int width, int height);
Canvas renderSaturn(int width, int height);
Canvas renderUranus(int width, int height);
Canvas renderNeptune(int width, int height);
Canvas renderPluto(int width, int height);

} // namespace Skyvane::PictureGen
