// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "sphere.h"

namespace Skyvane::PictureGen {

Mat3 viewToBody(double subLatDeg, double subLonDeg)
{
    const Vec3 zv = fromLatLon(subLatDeg, subLonDeg); // towards the viewer
    const Vec3 north{0.0, 0.0, 1.0};
    Vec3 yv = north - zv * dot(north, zv);
    yv = length(yv) > 1e-9 ? normalize(yv) : Vec3{-1.0, 0.0, 0.0};
    const Vec3 xv = cross(yv, zv);
    // Columns are the view axes expressed in the body frame.
    return Mat3{{xv.x, yv.x, zv.x}, {xv.y, yv.y, zv.y}, {xv.z, yv.z, zv.z}};
}

bool hitDisc(const Disc &d, double px, double py, DiscHit &out)
{
    const double dx = (px - d.cx) / d.radius;
    const double dy = -(py - d.cy) / d.radius;
    const double c = std::cos(deg(d.tiltDeg));
    const double s = std::sin(deg(d.tiltDeg));
    const double x = c * dx + s * dy;
    const double y = (-s * dx + c * dy) / (1.0 - d.oblateness);
    const double rho = std::sqrt(x * x + y * y);
    // Distance to the rim in pixels, measured along the short axis so the
    // edge stays about one pixel wide even on flattened bodies.
    const double edgePx = (1.0 - rho) * d.radius * (1.0 - d.oblateness * 0.5);
    const double coverage = clamp01(edgePx + 0.5);
    if (coverage <= 0.0) {
        return false;
    }
    double xs = x;
    double ys = y;
    if (rho > 0.99999) {
        xs *= 0.99999 / rho;
        ys *= 0.99999 / rho;
    }
    const double z = std::sqrt(std::max(0.0, 1.0 - xs * xs - ys * ys));
    out.view = {xs, ys, z};
    out.coverage = coverage;
    out.rho = rho;
    return true;
}

} // namespace Skyvane::PictureGen
