// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The Sun as seen through a narrow-band filter in the chromosphere: a red
// false-colour disc, mottled by the supergranulation network, with bright
// active regions, dark filaments and prominences standing off the limb.

#include "noise.h"
#include "renderers.h"
#include "sphere.h"

#include <vector>

namespace Skyvane::PictureGen {

namespace {

// Brightness -> false colour, black through deep red to pale yellow.
Rgb sunColour(double v)
{
    return ramp(
        {{0.00, rgb8(0, 0, 0)}, {0.12, rgb8(45, 3, 0)}, {0.30, rgb8(128, 18, 0)},
            {0.50, rgb8(200, 52, 4)}, {0.68, rgb8(238, 105, 18)}, {0.85, rgb8(252, 165, 55)},
            {1.00, rgb8(255, 215, 120)}, {1.25, rgb8(255, 248, 215)}},
        v);
}

struct ActiveRegion
{
    Vec3 centre;
    double size; // radians
    double strength;
};

struct Filament
{
    std::vector<Vec3> points;
    double width; // radians
};

struct Prominence
{
    double angle;     // position angle around the limb, radians
    double halfWidth; // along the limb, radii
    double height;    // radii
    double strength;
};

// Distance (chord, ~radians) from p to a polyline on the sphere.
double distanceToPath(Vec3 p, const std::vector<Vec3> &pts, double &along)
{
    double best = 1e9;
    along = 0.0;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 a = pts[i];
        const Vec3 ab = pts[i + 1] - a;
        const double t = clamp01(dot(p - a, ab) / dot(ab, ab));
        const double d = length(p - (a + ab * t));
        if (d < best) {
            best = d;
            along = (static_cast<double>(i) + t) / static_cast<double>(pts.size() - 1);
        }
    }
    return best;
}

} // namespace

Canvas renderSun(int width, int height)
{
    Canvas canvas(width, height);
    const Disc disc{width * 0.5, height * 0.5, width * 0.43};
    const Mat3 toBody = viewToBody(4.0, 0.0);

    Rng rng(0x50u);
    // Active regions cluster in two belts either side of the equator.
    std::vector<ActiveRegion> regions;
    for (int i = 0; i < 9; ++i) {
        const double lat = (rng.uniform() < 0.5 ? -1.0 : 1.0) * rng.range(8.0, 32.0);
        const double lon = rng.range(-80.0, 80.0);
        regions.push_back({fromLatLon(lat, lon), rng.range(0.06, 0.14), rng.range(0.6, 1.0)});
    }
    // Filaments: long thin meandering channels, often near old active areas
    // and at higher latitudes.
    std::vector<Filament> filaments;
    for (int i = 0; i < 11; ++i) {
        Filament f;
        double lat = (rng.uniform() < 0.5 ? -1.0 : 1.0) * rng.range(12.0, 55.0);
        double lon = rng.range(-75.0, 75.0);
        double heading = rng.range(-0.6, 0.6) + (rng.uniform() < 0.5 ? 0.0 : Pi);
        const int steps = 6 + rng.below(12);
        for (int k = 0; k < steps; ++k) {
            f.points.push_back(fromLatLon(lat, lon));
            heading += rng.range(-0.5, 0.5);
            lon += std::cos(heading) * 2.2;
            lat += std::sin(heading) * 1.4;
        }
        f.width = rng.range(0.007, 0.014);
        filaments.push_back(f);
    }
    std::vector<Prominence> proms;
    proms.push_back({deg(128.0), 0.09, 0.09, 1.0});
    proms.push_back({deg(-62.0), 0.05, 0.05, 0.8});
    proms.push_back({deg(205.0), 0.12, 0.045, 0.7});
    proms.push_back({deg(20.0), 0.035, 0.04, 0.7});

    const auto surface = [&](Vec3 view) {
        const Vec3 p = toBody.apply(view);
        const double mu = view.z;

        // Supergranulation network: soft bright lanes between cells, broken
        // up so it reads as mottling rather than a tiled pattern.
        const Vec3 q = warp(p * 8.0, 0.45, 3, 11U) * 3.4;
        const CellDistances cell = cellular(q, 12U);
        const double lanes = std::pow(smoothstep(0.6, 0.0, cell.f2 - cell.f1), 2.0);
        const double broken = smoothstep(-0.5, 0.5, fbm(p * 30.0, 3, 18U));
        const double network = lanes * (0.35 + 0.65 * broken);
        const double mottle = fbm(p * 45.0, 5, 13U);
        const double grain = noise3(p * 260.0, 14U);

        double activity = 0.0;
        for (const ActiveRegion &r : regions) {
            activity += r.strength * std::exp(-dot(p - r.centre, p - r.centre) / sq(r.size));
        }
        const double clumps = smoothstep(-0.3, 0.5, fbm(p * 18.0, 5, 15U));
        const double cores = smoothstep(0.15, 0.7, fbm(p * 34.0, 4, 16U));
        const double plage = activity * (0.35 * clumps + 0.75 * clumps * cores);

        double fil = 0.0;
        for (const Filament &f : filaments) {
            double along = 0.0;
            const Vec3 wp = warp(p * 40.0, 0.35, 2, 17U) * (1.0 / 40.0);
            const double d = distanceToPath(wp, f.points, along);
            if (d > 0.05) {
                continue;
            }
            const double taper = smoothstep(0.0, 0.2, along) * smoothstep(1.0, 0.8, along);
            const double shreds = 0.55 + 0.45 * smoothstep(-0.3, 0.3, noise3(p * 90.0, 19U));
            fil = std::max(fil, std::exp(-sq(d / f.width)) * taper * shreds);
        }

        double v = 0.40 + 0.16 * network * (1.0 + 1.2 * activity) + 0.07 * mottle + 0.03 * grain
            + 0.95 * plage;
        v *= 1.0 - 0.55 * fil;
        // Limb darkening of the chromospheric disc.
        v *= 0.55 + 0.45 * std::pow(mu, 0.4);
        return sunColour(v);
    };

    const auto space = [&](double x, double y, double rho) {
        const double h = rho - 1.0; // height above the limb in radii
        const double a = std::atan2(y, x);
        // Spicule fringe and faint glow hugging the limb.
        const double spicules
            = 0.5 + 0.5 * noise3({std::cos(a) * 160.0, std::sin(a) * 160.0, h * 40.0}, 21U);
        double v = 0.36 * std::exp(-h / 0.006) * (0.7 + 0.3 * spicules) + 0.10 * std::exp(-h / 0.04)
            + 0.05 * std::exp(-h / 0.15);
        for (const Prominence &pr : proms) {
            double da = std::remainder(a - pr.angle, 2.0 * Pi);
            const double u = da / pr.halfWidth;
            const double w = h / pr.height;
            if (std::abs(u) > 2.5 || w > 2.5) {
                continue;
            }
            // An arch of plasma rooted at two footpoints on the limb, made of
            // threads that run along the arch.
            const double arc = std::sqrt(u * u + w * w);
            const double along = std::atan2(w, u);
            const double threads = 0.3
                + 0.7 * smoothstep(-0.2, 0.6, fbm({along * 1.5, arc * 9.0, pr.angle}, 4, 22U));
            const double body
                = std::exp(-sq((arc - 0.85) / 0.22)) + 0.35 * std::exp(-sq(arc / 0.7));
            v += pr.strength * 0.42 * body * threads * smoothstep(-0.02, 0.04, h);
        }
        return sunColour(v);
    };

    parallelRows(height, [&](int py) {
        for (int px = 0; px < width; ++px) {
            const double x = (px + 0.5 - disc.cx) / disc.radius;
            const double y = -(py + 0.5 - disc.cy) / disc.radius;
            const double rho = std::sqrt(x * x + y * y);
            Rgb outside{};
            if (rho > 0.995) {
                outside = space(x, y, std::max(rho, 1.0));
            }
            DiscHit hit{};
            if (hitDisc(disc, px + 0.5, py + 0.5, hit)) {
                canvas.at(px, py) = mix(outside, surface(hit.view), hit.coverage);
            } else {
                canvas.at(px, py) = outside;
            }
        }
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
