// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Earth from about 45,000 km on the way to the Moon, with the Sun behind
// the camera: the full lit disc centred on southern Africa, Arabia at the
// top, Madagascar, and the Antarctic ice cap along the bottom, wrapped in
// swirling weather.

#include "earth_outlines.h"
#include "latlonmask.h"
#include "noise.h"
#include "renderers.h"
#include "sphere.h"

#include <vector>

namespace Skyvane::PictureGen {

namespace {

// A box in latitude/longitude with soft edges (degrees), used to describe
// where the great deserts and forests lie.
double region(
    double lat, double lon, double lat0, double lat1, double lon0, double lon1, double soft)
{
    return smoothstep(lat0 - soft, lat0 + soft, lat) * smoothstep(lat1 + soft, lat1 - soft, lat)
        * smoothstep(lon0 - soft, lon0 + soft, lon) * smoothstep(lon1 + soft, lon1 - soft, lon);
}

// 0 = rain forest .. 1 = open sand.
double aridity(double lat, double lon)
{
    double a = 0.35; // savanna and farmland by default
    a = std::max(a, 1.00 * region(lat, lon, 13.0, 34.0, -17.0, 33.0, 5.0));    // Sahara
    a = std::max(a, 0.95 * region(lat, lon, 15.0, 31.0, 33.0, 58.0, 3.0));     // Arabia
    a = std::max(a, 0.80 * region(lat, lon, 25.0, 38.0, 45.0, 70.0, 4.0));     // Iran
    a = std::max(a, 0.65 * region(lat, lon, 36.0, 50.0, 50.0, 80.0, 5.0));     // steppe
    a = std::max(a, 0.70 * region(lat, lon, 0.0, 11.0, 39.0, 51.0, 3.0));      // Horn
    a = std::max(a, 0.75 * region(lat, lon, -30.0, -18.0, 12.0, 25.0, 4.0));   // Kalahari
    a = std::max(a, 0.85 * region(lat, lon, -32.0, -19.0, 118.0, 140.0, 5.0)); // Australia
    a = std::max(a, 0.60 * region(lat, lon, -52.0, -38.0, -72.0, -62.0, 3.0)); // Patagonia
    a = std::max(a, 0.55 * region(lat, lon, 6.0, 13.0, -17.0, 40.0, 3.0));     // Sahel
    // Wet belts win over the defaults.
    a -= 0.35 * region(lat, lon, -9.0, 6.0, 9.0, 31.0, 4.0);     // Congo basin
    a -= 0.25 * region(lat, lon, -25.0, -12.0, 47.0, 50.5, 1.5); // Madagascar east
    a -= 0.25 * region(lat, lon, -10.0, 20.0, 95.0, 125.0, 4.0); // South-East Asia
    a -= 0.20 * region(lat, lon, -25.0, 5.0, -60.0, -34.0, 4.0); // Brazil
    a -= 0.10 * region(lat, lon, 42.0, 60.0, -10.0, 40.0, 4.0);  // Europe
    return clamp01(a);
}

Rgb landColour(double aridityValue, double tone)
{
    const Rgb c = ramp(
        {{0.00, rgb8(34, 56, 22)}, {0.30, rgb8(76, 82, 38)}, {0.50, rgb8(124, 102, 56)},
            {0.72, rgb8(184, 130, 72)}, {0.88, rgb8(212, 158, 94)}, {1.00, rgb8(226, 184, 124)}},
        clamp01(aridityValue + 0.12 * tone));
    return c * (0.92 + 0.16 * tone);
}

constexpr std::uint32_t CloudSeed = 57U;

struct Cyclone
{
    Vec3 centre;
    double radius; // radians
    double twist;  // radians of rotation at the centre (sign = sense)
};

} // namespace

Canvas renderEarth(int width, int height)
{
    Canvas canvas(width, height);
    const Disc disc{width * 0.5, height * 0.5, width * 0.472};
    const Mat3 toBody = viewToBody(-27.0, 36.0);
    const Vec3 sun = toBody.apply(normalize({0.10, 0.12, 1.0}));
    const Vec3 eye = toBody.apply({0.0, 0.0, 1.0});

    LatLonMask land(2048, 1024);
    drawEarthLand(land);
    land.finish(1, 2);

    // Weather systems: mid-latitude lows in the southern ocean turn
    // clockwise, so their twist is negative; one tropical storm in the
    // Indian Ocean.
    const std::vector<Cyclone> cyclones = {
        {fromLatLon(-50.0, 18.0), 0.26, -1.9},
        {fromLatLon(-53.0, 62.0), 0.28, -2.2},
        {fromLatLon(-46.0, -12.0), 0.24, -1.7},
        {fromLatLon(-56.0, 100.0), 0.26, -1.8},
        {fromLatLon(-36.0, 44.0), 0.14, -1.6},
        {fromLatLon(-13.0, 66.0), 0.07, -2.6},
        {fromLatLon(50.0, 20.0), 0.2, 1.5},
    };

    const auto cloudCover = [&](Vec3 p, double lat, double lon) {
        Vec3 q = p;
        for (const Cyclone &cy : cyclones) {
            const double d = std::acos(std::clamp(dot(q, cy.centre), -1.0, 1.0));
            const double a = cy.twist * std::exp(-sq(d / cy.radius));
            if (std::abs(a) > 1e-3) {
                q = rotateAbout(q, cy.centre, a);
            }
        }
        const Vec3 w = warp(q * 2.2, 0.35, 4, 51U);
        const double broad = fbm(w * 1.8, 7, CloudSeed);
        // Frontal bands of the westerlies: long curved streaks.
        const double streaky = fbm(warp(zonal(q, 2.4, 3.6), 0.5, 4, 60U), 7, 53U);
        const double midLat = smoothstep(28.0, 42.0, std::abs(lat));
        const double n = mix(broad, 0.6 * broad + 0.6 * streaky, midLat);
        // Small convective cells, strongest over the tropics.
        const double popcorn = fbm(q * 28.0, 4, 54U);
        const double tropics = std::exp(-sq((lat - 2.0) / 14.0));
        const double fine = fbm(q * 70.0, 3, 61U);

        double cov = -0.05;
        cov += 0.22 * std::exp(-sq((lat - 3.0) / 7.0));   // tropical convergence
        cov -= 0.22 * std::exp(-sq((lat - 22.0) / 8.0));  // northern subtropics
        cov -= 0.18 * std::exp(-sq((lat + 24.0) / 8.0));  // southern subtropics
        cov += 0.34 * std::exp(-sq((lat + 50.0) / 11.0)); // roaring forties
        cov += 0.15 * std::exp(-sq((lat - 52.0) / 10.0));
        cov += 0.22 * std::exp(-sq((lat + 64.0) / 6.0));              // Antarctic coast
        cov -= 0.40 * region(lat, lon, 15.0, 33.0, -15.0, 58.0, 4.0); // clear deserts
        const double v = n + cov + (0.10 + 0.25 * tropics) * popcorn + 0.06 * fine;
        // Soft, semi-transparent edges; thick cores get a lumpy texture.
        const double body = smoothstep(-0.08, 0.45, v);
        const double lumps = 0.88 + 0.12 * fbm(q * 24.0, 5, 64U);
        const double thick = body * body * (3.0 - 2.0 * body) * lumps * 1.08;
        // A thin veil of high cloud around the thicker masses.
        const double veil = 0.22 * smoothstep(-0.35, 0.05, v);
        return clamp01(std::max(thick, veil));
    };

    // Thin blue limb glow of the atmosphere, just outside the disc.
    parallelRows(height, [&](int py) {
        for (int px = 0; px < width; ++px) {
            const double x = (px + 0.5 - disc.cx) / disc.radius;
            const double y = (py + 0.5 - disc.cy) / disc.radius;
            const double h = std::sqrt(x * x + y * y) - 1.0;
            if (h > 0.0) {
                canvas.at(px, py) = rgb8(90, 140, 255) * (0.18 * std::exp(-h / 0.003));
            }
        }
    });

    paintDisc(canvas, disc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double lat = latitudeDeg(p);
        const double lon = longitudeDeg(p);

        // Ragged coasts: sample the outline map through a small warp.
        const double wLat = 0.7 * fbm(p * 9.0, 5, 55U);
        const double wLon = 0.7 * fbm(p * 9.0 + Vec3{7.0, 3.0, 1.0}, 5, 56U);
        const double m = land.sample(lat + wLat, lon + wLon / std::max(0.2, std::cos(deg(lat))));
        const double isLand = smoothstep(0.35, 0.65, m);

        const double tone = fbm(p * 14.0, 6, 57U);
        // Wobble the climate zones so their edges follow no parallel.
        const double zLat = lat + 4.0 * fbm(p * 4.0, 4, 62U);
        const double zLon = lon + 4.0 * fbm(p * 4.0 + Vec3{3.0, 9.0, 2.0}, 4, 63U);
        Rgb ground = landColour(aridity(zLat, zLon) + 0.10 * fbm(p * 7.0, 5, 58U), tone);
        // Ice sheet.
        const double ice = smoothstep(-61.0, -66.0, lat + 2.0 * tone);
        ground = mix(ground, rgb8(244, 247, 252) * (0.95 + 0.05 * tone), ice);

        const double depth = fbm(p * 6.0, 4, 59U);
        const Rgb ocean = mix(rgb8(5, 20, 66), rgb8(9, 32, 90), 0.5 + 0.2 * depth);
        // Broken pack ice around Antarctica, still wide in early summer.
        const double pack = smoothstep(-60.0, -66.0, lat + 3.0 * fbm(p * 12.0, 4, 65U))
            * (0.55 + 0.45 * smoothstep(-0.2, 0.3, fbm(p * 30.0, 4, 66U)));
        const Rgb sea = mix(ocean, rgb8(200, 210, 225), pack);
        Rgb c = mix(sea, ground, isLand);

        const double cloud = cloudCover(p, lat, lon);
        const Rgb white = rgb8(246, 248, 252) * (0.9 + 0.1 * cloud);
        c = mix(c, white, cloud);

        const double mu0 = dot(p, sun);
        const double mu = std::max(dot(p, eye), 0.0);
        // Snow and cloud stay bright towards the limb; k < 1 keeps them so.
        const double light = minnaert(mu0, mu, 0.62);
        // Air scatters blue light; the longer path near the limb shows it.
        const double haze = 0.05 + 0.6 * std::pow(1.0 - mu, 2.5);
        c = mix(c * light, rgb8(100, 150, 235) * std::pow(std::max(mu0, 0.0), 0.3), haze);
        return c;
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
