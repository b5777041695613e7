// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Jupiter and Ganymede: the flattened globe with its cream zones and
// brown-orange belts, turbulent where neighbouring jets shear, the Great
// Red Spot in the southern tropics, and the grey-brown moon in the
// foreground corner.

#include "noise.h"
#include "renderers.h"
#include "sphere.h"

namespace Skyvane::PictureGen {

namespace {

// Cloud colour by (planetographic) latitude, north at the top of the list.
Rgb bandColour(double lat)
{
    return ramp(
        {{-90, rgb8(128, 122, 118)}, {-62, rgb8(158, 146, 132)}, {-48, rgb8(196, 178, 152)},
            {-42, rgb8(172, 146, 116)}, {-37, rgb8(222, 208, 184)}, {-32, rgb8(214, 196, 170)},
            {-29, rgb8(170, 128, 92)}, {-26, rgb8(226, 212, 190)}, {-20.5, rgb8(238, 228, 210)},
            {-18.5, rgb8(168, 108, 70)}, {-14, rgb8(190, 138, 96)}, {-10, rgb8(176, 116, 76)},
            {-7.5, rgb8(214, 186, 150)}, {-3, rgb8(232, 214, 182)}, {2, rgb8(222, 196, 156)},
            {6, rgb8(226, 204, 168)}, {8, rgb8(160, 98, 62)}, {12.5, rgb8(142, 84, 54)},
            {17, rgb8(174, 118, 78)}, {19.5, rgb8(226, 210, 184)}, {24, rgb8(232, 220, 198)},
            {26, rgb8(182, 134, 92)}, {30, rgb8(172, 124, 86)}, {32.5, rgb8(222, 206, 180)},
            {37, rgb8(214, 198, 172)}, {40, rgb8(168, 140, 110)}, {45, rgb8(196, 178, 152)},
            {60, rgb8(160, 148, 134)}, {90, rgb8(126, 120, 116)}},
        lat);
}

// How strongly the bands are stirred at a latitude: most along the belt
// edges where the jets are fastest.
double turbulence(double lat)
{
    double t = 0.6;
    for (double edge : {-20.0, -7.5, 7.5, 18.5, -29.0, 25.5, -37.0, 32.0}) {
        t += 1.2 * std::exp(-sq((lat - edge) / 2.5));
    }
    return t + 1.5 * smoothstep(45.0, 65.0, std::abs(lat));
}

} // namespace

Canvas renderJupiter(int width, int height)
{
    Canvas canvas(width, height);
    const double radius = width * 0.455;
    const Disc disc{width * 0.5, radius * 0.935 + height * 0.06, radius, 0.0649};
    const Mat3 toBody = viewToBody(2.0, 0.0);
    const Vec3 sunView = normalize({-0.22, 0.02, 1.0});
    const Vec3 sun = toBody.apply(sunView);
    const Vec3 eye = toBody.apply({0.0, 0.0, 1.0});

    // Great Red Spot position and size (degrees).
    const double grsLat = -22.5;
    const double grsLon = 24.0;
    const double grsA = 12.0;
    const double grsB = 6.5;

    paintDisc(canvas, disc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double lat = latitudeDeg(p);
        const double lon = longitudeDeg(p);

        // Around the Red Spot the flow circulates: rotate the local noise
        // coordinates (anticlockwise in the south) more towards its centre.
        const double dLon = lon - grsLon;
        const double dLat = lat - grsLat;
        const double e = std::sqrt(sq(dLon / grsA) + sq(dLat / grsB));
        Vec3 q = p;
        if (e < 2.2) {
            const Vec3 axis = fromLatLon(grsLat, grsLon);
            q = rotateAbout(p, axis, 2.2 * std::exp(-sq(e / 0.9)));
        }

        // Zonal jets: warp latitude with noise stretched along the bands.
        const Vec3 z = warp(zonal(q, 3.0, 11.0), 0.55, 4, 91U);
        const double stir = fbm(z * 1.3, 6, 92U);
        const double eddies = fbm(warp(q * 14.0, 0.6, 3, 93U), 4, 94U);
        double latW = lat + turbulence(lat) * (1.6 * stir + 0.9 * eddies);
        // Bands bend around the Red Spot.
        const double side = dLat >= 0.0 ? 1.0 : -1.0;
        latW += 3.5 * std::exp(-sq(e / 1.4)) * side * (1.0 - std::min(e, 1.0));

        Rgb c = bandColour(latW);
        // Fine streaks drawn out along the jets, and mottling of clouds at
        // several heights (brightness and a slight shift towards ochre).
        const Vec3 streakAt = warp(zonal(q, 8.0, 60.0), 0.5, 3, 101U) + Vec3{0.0, 0.0, stir};
        const double streak = fbm(streakAt, 5, 95U);
        const double mottle = fbm(warp(zonal(q, 10.0, 24.0), 0.8, 3, 102U), 5, 103U);
        c = c * (1.0 + 0.05 * streak + 0.08 * mottle);
        c = mix(c, c * rgb8(255, 226, 190), 0.35 * smoothstep(-0.1, 0.6, mottle));

        // Small vortices crowd the high latitudes.
        const double polar = smoothstep(40.0, 60.0, std::abs(lat));
        const CellDistances cells = cellular(warp(q * 11.0, 0.4, 2, 104U), 105U);
        c = c * (1.0 + polar * 0.12 * (smoothstep(0.3, 0.0, cells.f1) - 0.4));

        // Bright rifts and dark filaments inside the belts.
        const double belt = smoothstep(0.78, 0.55, luma(bandColour(latW)));
        const double swirl = fbm(warp(zonal(q, 12.0, 30.0), 1.1, 4, 108U), 4, 109U);
        c = mix(c, rgb8(222, 196, 160), 0.35 * belt * smoothstep(0.25, 0.75, swirl));
        c = c * (1.0 - 0.10 * belt * smoothstep(0.0, -0.6, swirl));

        // Dark blue-grey festoons trailing from the north equatorial belt
        // into the equatorial zone.
        const Vec3 fz = warp(zonal(q, 7.0, 9.0) + Vec3{0.0, 0.0, 0.4 * lon / 57.3}, 0.5, 3, 96U);
        const double fes
            = smoothstep(0.25, 0.75, fbm(fz, 4, 106U)) * std::exp(-sq((latW - 5.0) / 2.4));
        c = mix(c, rgb8(104, 104, 114), 0.6 * fes);

        // White ovals in the south temperate zone.
        for (double oLon : {-55.0, -20.0, 60.0}) {
            const double oe = std::sqrt(sq((lon - oLon) / 3.2) + sq((lat + 33.5) / 2.2));
            c = mix(c, rgb8(240, 236, 226), 0.9 * std::exp(-sq(oe * oe)));
        }
        // Brown barges in the north equatorial belt.
        for (double bLon : {-40.0, 35.0}) {
            const double be = std::sqrt(sq((lon - bLon) / 4.0) + sq((lat - 14.0) / 1.6));
            c = mix(c, rgb8(110, 62, 44), 0.7 * std::exp(-sq(be * be)));
        }

        // The Red Spot: a salmon oval with a darker rim and a pale centre,
        // inside a pale "hollow" that pushes the belt aside.
        if (e < 1.6) {
            const double swirl = fbm(warp(q * 30.0, 0.7, 3, 107U), 5, 97U);
            Rgb spot = ramp({{0.0, rgb8(214, 142, 106)}, {0.45, rgb8(202, 110, 74)},
                                {0.8, rgb8(180, 88, 58)}, {1.0, rgb8(196, 118, 84)}},
                e + 0.08 * swirl);
            c = mix(c, spot, 1.0 - smoothstep(0.9, 1.05, e + 0.05 * swirl));
            const double hollow = std::exp(-sq((e - 1.22) / 0.16));
            c = mix(c, rgb8(236, 226, 206), 0.75 * hollow);
        }

        const double mu0 = dot(p, sun);
        const double mu = std::max(dot(p, eye), 0.0);
        const double light = minnaert(mu0, mu, 1.02);
        // High haze makes the limb a little bluish-grey.
        const double haze = std::pow(1.0 - mu, 3.0) * 0.35;
        c = mix(c * light, rgb8(150, 150, 160) * light, haze);
        return c * 1.05;
    });

    // Ganymede, slightly in front of the planet's limb region.
    const Disc moon{width * 0.79, height * 0.925, width * 0.032};
    const Mat3 moonToBody = viewToBody(10.0, 40.0);
    const Vec3 moonSun = moonToBody.apply(sunView);
    const Vec3 moonEye = moonToBody.apply({0.0, 0.0, 1.0});
    paintDisc(canvas, moon, [&](const DiscHit &hit) {
        const Vec3 p = moonToBody.apply(hit.view);
        // Old dark terrain broken by bright grooved lanes and fresh craters.
        const double terrain = fbm(warp(p * 2.5, 0.4, 3, 98U), 5, 99U);
        const double bright = smoothstep(-0.05, 0.3, terrain);
        Rgb c = mix(rgb8(104, 94, 84), rgb8(160, 150, 138), bright);
        const double spots = smoothstep(0.55, 0.8, fbm(p * 9.0, 3, 100U));
        c = mix(c, rgb8(210, 206, 198), 0.45 * spots);
        const double light = lunarLambert(dot(p, moonSun), std::max(dot(p, moonEye), 0.0), 0.5);
        return c * light;
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
