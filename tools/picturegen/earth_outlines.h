// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include "latlonmask.h"

namespace Skyvane::PictureGen {

// Fill `mask` with Earth's land (1) and water (0). The outlines are coarse,
// hand-drawn approximations of the coasts (a few dozen points per land
// mass, from memory of an atlas); they only need to read correctly on a
// small whole-disc picture. Regions never visible from the viewpoint used
// for earth.jpg are closed off roughly.
void drawEarthLand(LatLonMask &mask);

} // namespace Skyvane::PictureGen
