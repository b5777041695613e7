// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// One function per picture: each composes a complete picture of the given size from its
// sources; main.cpp owns the list of files, sizes and JPEG settings.

#include "canvas.h"
#include "source.h"

namespace Skyvane::PictureGen {

Canvas composeSun(const Sources &sources, int width, int height);
Canvas composeMercury(const Sources &sources, int width, int height);
Canvas composeVenus(const Sources &sources, int width, int height);
Canvas composeEarth(const Sources &sources, int width, int height);
Canvas composeMars(const Sources &sources, int width, int height);
Canvas composeJupiter(const Sources &sources, int width, int height);
Canvas composeSaturn(const Sources &sources, int width, int height);
Canvas composeUranus(const Sources &sources, int width, int height);
Canvas composeNeptune(const Sources &sources, int width, int height);
Canvas composePluto(const Sources &sources, int width, int height);

} // namespace Skyvane::PictureGen
