// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Neptune at the time of its flyby: a deep blue globe with faint bands,
// the Great Dark Spot with bright white methane clouds riding its southern
// edge, the small bright "scooter" and a second dark spot further south.

#include "noise.h"
#include "renderers.h"
#include "sphere.h"

namespace Skyvane::PictureGen {

namespace {

// Soft elliptical blob around (lat0, lon0) with semi-axes in degrees.
double oval(double lat, double lon, double lat0, double lon0, double aLat, double aLon)
{
    return std::exp(-(sq((lat - lat0) / aLat) + sq((lon - lon0) / aLon)));
}

} // namespace

Canvas renderNeptune(int width, int height)
{
    Canvas canvas(width, height);
    const Disc disc{width * 0.5, height * 0.5, width * 0.45};
    const Mat3 toBody = viewToBody(-22.0, 0.0);
    const Vec3 sun = toBody.apply(normalize({-0.30, 0.10, 1.0}));
    const Vec3 eye = toBody.apply({0.0, 0.0, 1.0});

    paintDisc(canvas, disc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double lat = latitudeDeg(p);
        const double lon = longitudeDeg(p);

        const Vec3 z = warp(zonal(p, 3.0, 10.0), 0.4, 3, 131U);
        const double latW = lat + 2.0 * fbm(z, 4, 132U);
        Rgb c
            = ramp({{-90, rgb8(52, 96, 196)}, {-70, rgb8(44, 82, 186)}, {-58, rgb8(30, 56, 158)},
                       {-48, rgb8(40, 76, 182)}, {-30, rgb8(56, 104, 214)},
                       {-10, rgb8(50, 96, 208)}, {10, rgb8(44, 86, 198)}, {30, rgb8(58, 108, 214)},
                       {60, rgb8(48, 92, 200)}, {90, rgb8(44, 84, 190)}},
                latW);
        const double streak = fbm(zonal(p, 6.0, 45.0), 4, 133U);
        c = c * (1.0 + 0.03 * streak);

        // Great Dark Spot, its edge stirred into the surrounding flow.
        const double wob = 0.12 * fbm(p * 9.0, 3, 134U);
        const double gds = oval(lat, lon, -20.0, -28.0, 7.0 * (1.0 + wob), 15.0 * (1.0 + wob));
        c = mix(c, rgb8(24, 38, 118), smoothstep(0.2, 0.6, gds));
        c = mix(c, rgb8(14, 24, 90), 0.5 * smoothstep(0.6, 0.95, gds));
        // Bright companion clouds: elongated white streaks along its south
        // edge and trailing east.
        const double cirrus = fbm(warp(zonal(p, 5.0, 40.0), 0.3, 2, 136U), 3, 135U);
        double white = oval(lat, lon, -26.5, -24.0, 1.5, 11.0) * (0.7 + 0.5 * cirrus);
        white += 0.8 * oval(lat, lon, -24.0, -8.0, 1.3, 5.0);
        // The scooter and the second dark spot with its bright core.
        white += 0.9 * oval(lat, lon, -42.0, 22.0, 1.8, 4.5);
        const double ds2 = oval(lat, lon, -55.0, -8.0, 2.6, 6.5);
        c = mix(c, rgb8(22, 38, 120), smoothstep(0.3, 0.7, ds2));
        white += 0.9 * oval(lat, lon, -55.0, -8.0, 0.9, 2.0);
        // Scattered high cirrus in the northern mid-latitudes.
        white += 0.45 * smoothstep(0.3, 0.8, cirrus) * std::exp(-sq((lat - 27.0) / 3.0));
        c = mix(c, rgb8(235, 242, 255), clamp01(white));

        const double mu0 = dot(p, sun);
        const double mu = std::max(dot(p, eye), 0.0);
        const double light = minnaert(mu0, mu, 1.05);
        // Thin bluish-white haze at the limb.
        const double haze = 0.3 * std::pow(1.0 - mu, 3.0);
        c = mix(c, rgb8(120, 160, 235), haze);
        return c * light * 1.05;
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
