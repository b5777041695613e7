// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Venus: a featureless-looking ball of sulphuric-acid cloud, pale yellow,
// with faint bands and the sideways "Y" the cloud-top winds draw across it.

#include "noise.h"
#include "renderers.h"
#include "sphere.h"

namespace Skyvane::PictureGen {

Canvas renderVenus(int width, int height)
{
    Canvas canvas(width, height);
    const Disc disc{width * 0.5, height * 0.5, std::min(width, height) * 0.47};
    const Mat3 toBody = viewToBody(0.0, 0.0);
    const Vec3 sun = toBody.apply(normalize({-0.35, 0.08, 1.0}));
    const Vec3 eye = toBody.apply({0.0, 0.0, 1.0});

    paintDisc(canvas, disc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double lat = latitudeDeg(p);
        const double lon = longitudeDeg(p);

        // Chevron: band positions shift with longitude, more so away from
        // the equator, drawing a sideways Y that opens to the west.
        const double chevron = std::abs(lat) + 0.32 * lon * smoothstep(0.0, 30.0, std::abs(lat));
        const Vec3 q = warp(zonal(p, 2.0, 5.0), 0.35, 4, 41U);
        const double turb = fbm(q, 6, 42U);
        const double bands = std::sin(deg(chevron) * 7.0 + turb * 2.2);
        const double streaks = fbm(zonal(p, 3.0, 22.0) + Vec3{0, 0, turb}, 4, 43U);

        double dark = 0.5 + 0.5 * bands;
        dark = dark * smoothstep(75.0, 20.0, std::abs(lat)) * 0.8 + 0.25 * streaks;
        // Bright polar collars around the hood.
        const double collar = std::exp(-sq((std::abs(lat) - 62.0) / 9.0));

        Rgb c = mix(rgb8(246, 232, 194), rgb8(200, 166, 104), clamp01(dark * 0.72));
        c = mix(c, rgb8(252, 246, 226), 0.45 * collar);

        const double mu0 = dot(p, sun);
        const double mu = std::max(dot(p, eye), 0.0);
        const double light = minnaert(mu0, mu, 0.82);
        // Bluish-grey haze where we look through the upper layers edge-on.
        const double haze = std::pow(1.0 - mu, 4.0);
        c = mix(c, rgb8(210, 205, 190), 0.5 * haze);
        return c * (0.95 * light);
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
