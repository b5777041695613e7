// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Saturn with its rings opened about 24 degrees towards us. The scene is
// ray-traced: a flattened globe, a ring plane with a measured-looking radial
// profile (C ring, bright B ring, the Cassini division, A ring with the
// Encke gap, the thin F ring), the globe's shadow across the rings behind
// it, the rings' shadow on the globe, and two small icy moons.

#include "noise.h"
#include "renderers.h"
#include "sphere.h"

#include <optional>
#include <vector>

namespace Skyvane::PictureGen {

namespace {

constexpr double Flattening = 0.098;

struct RingSample
{
    double alpha; // fraction of light blocked
    Rgb colour;   // reflectance of the lit face
};

// Radial structure of the rings; r in equatorial radii of the globe.
RingSample ringAt(double r)
{
    // Ringlets: fine radial variation everywhere.
    const double fine = fbm1(r * 260.0, 4, 111U);
    const double coarse = fbm1(r * 40.0, 3, 112U);
    double a = 0.0;
    Rgb c = rgb8(200, 182, 150);
    if (r >= 1.239 && r < 1.526) { // C ring: dusky and translucent
        a = 0.12 + 0.08 * smoothstep(1.45, 1.526, r);
        c = rgb8(142, 128, 112);
    } else if (r >= 1.526 && r < 1.95) { // B ring: the brightest, most opaque
        a = mix(0.72, 0.97, smoothstep(1.526, 1.75, r));
        c = mix(rgb8(214, 194, 160), rgb8(238, 220, 186), smoothstep(1.55, 1.8, r));
    } else if (r >= 1.95 && r < 2.025) { // Cassini division
        a = 0.07 + 0.06 * smoothstep(2.0, 2.025, r);
        c = rgb8(120, 110, 100);
    } else if (r >= 2.025 && r < 2.27) { // A ring
        a = mix(0.62, 0.5, smoothstep(2.03, 2.27, r));
        c = rgb8(198, 184, 160);
        if (std::abs(r - 2.214) < 0.004) { // Encke gap
            a *= 0.15;
        }
    } else if (std::abs(r - 2.326) < 0.004) { // F ring
        a = 0.35;
        c = rgb8(190, 180, 165);
    }
    if (a > 0.0) {
        a = clamp01(a * (1.0 + 0.22 * fine + 0.12 * coarse));
        c = c * (1.0 + 0.12 * fine + 0.08 * coarse);
    }
    return {a, c};
}

// Ray/ellipsoid intersection for the flattened globe (unit equatorial
// radius); returns the nearest hit distance.
std::optional<double> hitGlobe(Vec3 o, Vec3 d)
{
    const double s = 1.0 / (1.0 - Flattening);
    const Vec3 os{o.x, o.y, o.z * s};
    const Vec3 ds{d.x, d.y, d.z * s};
    const double a = dot(ds, ds);
    const double b = 2.0 * dot(os, ds);
    const double c = dot(os, os) - 1.0;
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0) {
        return std::nullopt;
    }
    const double t = (-b - std::sqrt(disc)) / (2.0 * a);
    if (t < 1e-6) {
        return std::nullopt;
    }
    return t;
}

Vec3 globeNormal(Vec3 p)
{
    const double s = 1.0 / (1.0 - Flattening);
    return normalize({p.x, p.y, p.z * s * s});
}

Rgb globeColour(Vec3 n)
{
    const double lat = latitudeDeg(n);
    const Vec3 q = warp(zonal(n, 3.0, 14.0), 0.3, 3, 113U);
    const double latW = lat + 1.2 * fbm(q, 4, 114U);
    Rgb c
        = ramp({{-90, rgb8(170, 160, 140)}, {-50, rgb8(200, 180, 140)}, {-35, rgb8(214, 190, 142)},
                   {-22, rgb8(204, 172, 120)}, {-12, rgb8(226, 204, 156)}, {0, rgb8(236, 218, 170)},
                   {10, rgb8(230, 208, 158)}, {18, rgb8(200, 168, 116)}, {26, rgb8(218, 194, 146)},
                   {36, rgb8(198, 174, 130)}, {48, rgb8(190, 178, 150)}, {62, rgb8(160, 164, 160)},
                   {90, rgb8(140, 150, 156)}},
            latW);
    const double streak = fbm(zonal(n, 6.0, 50.0), 3, 115U);
    return c * (1.0 + 0.04 * streak);
}

struct Moon
{
    Vec3 centre; // scene position, globe radii
    double radius;
    Rgb colour;
};

} // namespace

Canvas renderSaturn(int width, int height)
{
    Canvas canvas(width, height);
    const double scale = width * 0.19; // pixels per globe radius
    const double cx = width * 0.5;
    const double cy = height * 0.5;
    const double tilt = deg(24.0); // ring opening towards us
    const double roll = deg(-9.0); // position angle of the pole

    // Camera looks down from north of the ring plane.
    const Vec3 toEye{0.0, -std::cos(tilt), std::sin(tilt)};
    const Vec3 up = normalize(Vec3{0.0, 0.0, 1.0} - toEye * std::sin(tilt));
    const Vec3 right = cross(up, toEye);
    // Sun from the upper left and a little behind us: both faces we see are
    // lit and the globe's shadow falls across the rings to the right.
    const Vec3 sun = normalize(Vec3{-0.48, -0.80, 0.38});

    const std::vector<Moon> moons = {
        {right * -2.30 + up * 1.22 + toEye * -2.0, 0.045, rgb8(214, 210, 204)},
        {right * 2.28 + up * -1.52 + toEye * 2.0, 0.036, rgb8(200, 196, 190)},
    };

    const auto shade = [&](double sx, double sy) -> Rgb {
        const double cr = std::cos(roll);
        const double sr = std::sin(roll);
        const double x = cr * sx + sr * sy;
        const double y = -sr * sx + cr * sy;
        const Vec3 origin = right * x + up * y + toEye * 10.0;
        const Vec3 dir = -toEye;

        for (const Moon &m : moons) {
            const double mx = dot(m.centre, right) - x;
            const double my = dot(m.centre, up) - y;
            const double d2 = (mx * mx + my * my) / sq(m.radius);
            if (d2 < 1.0) {
                const Vec3 nView{-mx / m.radius, -my / m.radius, std::sqrt(1.0 - d2)};
                const Vec3 n = right * nView.x + up * nView.y + toEye * nView.z;
                return m.colour * lunarLambert(dot(n, sun), nView.z, 0.5);
            }
        }

        const std::optional<double> tg = hitGlobe(origin, dir);
        std::optional<double> tr;
        RingSample ring{0.0, {}};
        Vec3 rp{};
        if (std::abs(dir.z) > 1e-9) {
            const double t = -origin.z / dir.z;
            rp = origin + dir * t;
            const double r = std::sqrt(rp.x * rp.x + rp.y * rp.y);
            ring = ringAt(r);
            if (ring.alpha > 0.0) {
                tr = t;
            }
        }

        Rgb c{};
        if (tg) {
            const Vec3 gp = origin + dir * *tg;
            const Vec3 n = globeNormal(gp);
            double light = minnaert(dot(n, sun), std::max(dot(n, toEye), 0.0), 1.0);
            // Shadow of the rings: where the sunward ray crosses the ring
            // plane, the ring's opacity removes light.
            if (gp.z * sun.z < 0.0) {
                const double t = -gp.z / sun.z;
                const Vec3 sp = gp + sun * t;
                const double sr2 = std::sqrt(sp.x * sp.x + sp.y * sp.y);
                light *= 1.0 - 0.92 * ringAt(sr2).alpha;
            }
            c = globeColour(n) * light * 1.05;
        }
        if (tr && (!tg || *tr < *tg)) {
            // Rings lit from the same side we see them; the globe's shadow
            // falls across them behind the planet.
            double light = 0.95;
            if (hitGlobe(rp + sun * 1e-4, sun)) {
                light = 0.03;
            }
            c = mix(c, ring.colour * light, ring.alpha);
        }
        return c;
    };

    // 3x3 supersampling keeps the thin ring gaps and edges smooth.
    constexpr int Sub = 3;
    parallelRows(height, [&](int py) {
        for (int px = 0; px < width; ++px) {
            Rgb sum{};
            for (int j = 0; j < Sub; ++j) {
                for (int i = 0; i < Sub; ++i) {
                    const double fx = px + (i + 0.5) / Sub;
                    const double fy = py + (j + 0.5) / Sub;
                    sum = sum + shade((fx - cx) / scale, -(fy - cy) / scale);
                }
            }
            canvas.at(px, py) = sum * (1.0 / (Sub * Sub));
        }
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
