// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Putting source images into a picture: a photograph placed (scaled, turned, moved) over
// what is already there, and a globe drawn from an equirectangular map.

#include "canvas.h"
#include "source.h"
#include "sphere.h"

#include <functional>

namespace Skyvane::PictureGen {

// Where a photograph goes: the body's centre and radius in the photograph (from its
// opaque box) are put at the given centre and radius in the picture, turned clockwise by
// turnDeg about that centre.
struct Placement
{
    double cx = 0.0;
    double cy = 0.0;
    double radius = 1.0;
    double turnDeg = 0.0;
};

// Changes a photograph's colour on its way into the picture; (u, v) is where the pixel
// lies on the body's disc, in radii from its centre (v down).
using Tint = std::function<Rgb(Rgb colour, double u, double v)>;

void drawPhoto(Canvas &canvas, const Image &photo, const Placement &place, const Tint &tint = {});

// A globe seen from far away, coloured from an equirectangular map (west edge on the left,
// north at the top). The map's point at fraction centreX of its width and at latitude
// centreLatDeg faces the viewer; sunView is the direction of the Sun in the view frame
// (x right, y up, z towards the viewer). Lunar-Lambert shading with weight w.
struct Globe
{
    double centreX = 0.5;
    double centreLatDeg = 0.0;
    Vec3 sunView{0.0, 0.0, 1.0};
    double w = 0.6;
};

void drawGlobe(Canvas &canvas, const Image &map, const Disc &disc, const Globe &globe);

} // namespace Skyvane::PictureGen
