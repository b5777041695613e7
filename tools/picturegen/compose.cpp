// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "compose.h"

#include <cmath>

namespace Skyvane::PictureGen {

void drawPhoto(Canvas &canvas, const Image &photo, const Placement &place, const Tint &tint)
{
    const Image::Box box = photo.opaqueBox();
    const double srcX = (box.left + box.right) / 2.0;
    const double srcY = (box.top + box.bottom) / 2.0;
    const double srcRadius = std::max(box.right - box.left, box.bottom - box.top) / 2.0;
    const double c = std::cos(deg(place.turnDeg));
    const double s = std::sin(deg(place.turnDeg));
    parallelRows(canvas.height(), [&](int y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // From the picture back into the photograph: undo the move, turn and scale.
            const double dx = x + 0.5 - place.cx;
            const double dy = y + 0.5 - place.cy;
            const double u = (c * dx + s * dy) / place.radius;
            const double v = (-s * dx + c * dy) / place.radius;
            const Rgba p = photo.sample(srcX + u * srcRadius, srcY + v * srcRadius);
            if (p.a <= 0.0) {
                continue;
            }
            Rgb colour{p.r / p.a, p.g / p.a, p.b / p.a};
            if (tint) {
                colour = tint(colour, u, v);
            }
            canvas.blend(x, y, colour, p.a);
        }
    });
}

void drawGlobe(Canvas &canvas, const Image &map, const Disc &disc, const Globe &globe)
{
    // The body frame's longitude 0 faces the viewer; the map is turned to match.
    const Mat3 toBody = viewToBody(globe.centreLatDeg, 0.0);
    const Vec3 sun = toBody.apply(normalize(globe.sunView));
    const Vec3 eye = toBody.apply({0.0, 0.0, 1.0});
    paintDisc(canvas, disc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double x = (globe.centreX + longitudeDeg(p) / 360.0) * map.width();
        const double y = (90.0 - latitudeDeg(p)) / 180.0 * map.height();
        const Rgba m = map.sample(x, y, true);
        const Rgb colour = m.a > 0.0 ? Rgb{m.r / m.a, m.g / m.a, m.b / m.a} : Rgb{};
        return colour * lunarLambert(dot(p, sun), std::max(dot(p, eye), 0.0), globe.w);
    });
}

} // namespace Skyvane::PictureGen
