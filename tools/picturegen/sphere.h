// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Projection and lighting helpers for drawing a body as a lit sphere seen
// from far away (orthographic view).
//
// Frames: the view frame has x to the right, y up and z towards the viewer.
// A body frame has z along the north pole and x through longitude 0.

#include "canvas.h"
#include "vec.h"

#include <cmath>

namespace Skyvane::PictureGen {

// Rotation taking view-frame vectors into the body frame for a viewer above
// the given sub-observer point, with the body's north pole pointing up.
Mat3 viewToBody(double subLatDeg, double subLonDeg);

// Where a body sits in the picture.
struct Disc
{
    double cx = 0.0; // centre, pixels
    double cy = 0.0;
    double radius = 1.0;     // equatorial radius, pixels
    double oblateness = 0.0; // polar flattening (Jupiter, Saturn)
    double tiltDeg = 0.0;    // rotation of the pole away from straight up
};

struct DiscHit
{
    Vec3 view;       // unit surface normal in the view frame
    double coverage; // fraction of the pixel covered by the disc
    double rho;      // distance from the centre in radii (before clamping)
};

// Intersect the pixel centre (px, py) with the disc. Pixels just outside the
// rim still report a partial coverage so edges come out anti-aliased.
bool hitDisc(const Disc &d, double px, double py, DiscHit &out);

// Lunar-Lambert law: a blend of Lambert and Lommel-Seeliger, the latter keeping the full
// disc of a rocky body evenly bright. Equal to 1 at the centre of a disc lit from the viewer.
inline double lunarLambert(double mu0, double mu, double w)
{
    if (mu0 <= 0.0) {
        return 0.0;
    }
    return (1.0 - w) * mu0 + w * 2.0 * mu0 / (mu0 + std::max(mu, 1e-3));
}

// Paint a disc: shade(const DiscHit&) returns the colour of the surface at a
// pixel; the disc's anti-aliased edge is blended over what is already there.
template <class F> void paintDisc(Canvas &canvas, const Disc &d, F &&shade)
{
    const double reach = d.radius + 2.0;
    const int y0 = std::max(0, static_cast<int>(std::floor(d.cy - reach)));
    const int y1 = std::min(canvas.height() - 1, static_cast<int>(std::ceil(d.cy + reach)));
    const int x0 = std::max(0, static_cast<int>(std::floor(d.cx - reach)));
    const int x1 = std::min(canvas.width() - 1, static_cast<int>(std::ceil(d.cx + reach)));
    if (y1 < y0) {
        return;
    }
    parallelRows(y1 - y0 + 1, [&](int row) {
        const int y = y0 + row;
        for (int x = x0; x <= x1; ++x) {
            DiscHit hit{};
            if (hitDisc(d, x + 0.5, y + 0.5, hit)) {
                canvas.blend(x, y, shade(hit), hit.coverage);
            }
        }
    });
}

} // namespace Skyvane::PictureGen
