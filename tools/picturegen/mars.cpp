// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Mars as the classic orbital mosaic shows it: the full disc centred just
// south of the equator, Valles Marineris slashing across the middle, the
// three Tharsis volcanoes as dark spots towards the left limb, dark albedo
// markings and a thin polar cap and haze.

#include "craters.h"
#include "latlonmask.h"
#include "noise.h"
#include "renderers.h"
#include "sphere.h"

#include <vector>

namespace Skyvane::PictureGen {

namespace {

struct Trough
{
    std::vector<LonLat> path; // degrees
    double width;             // half-width, degrees
    double depth;             // body radii
};

struct Marking
{
    double lat;
    double lon;
    double size;     // degrees
    double strength; // > 0 darkens, < 0 brightens
};

struct Volcano
{
    double lat;
    double lon;
    double radius; // degrees
    double height; // body radii
};

// The canyon system, west to east (Noctis Labyrinthus, a maze rather than
// a trough, is drawn separately): the parallel
// Ius/Tithonium troughs, the wide central Melas/Candor/Ophir chasmata,
// Coprates, and the Eos/Capri chasmata opening into chaos terrain.
const std::vector<Trough> &troughs()
{
    static const std::vector<Trough> t = {
        {{{-94, -4.5}, {-86, -4.8}, {-80, -5}}, 0.7, 0.008},
        {{{-95, -7.5}, {-86, -7.8}, {-80, -8}, {-76, -8.5}}, 1.1, 0.011},
        {{{-78, -10}, {-72, -10.5}, {-66, -11.5}}, 2.6, 0.013},
        {{{-77, -7}, {-72, -6.8}, {-67, -7.5}}, 2.3, 0.012},
        {{{-75, -4}, {-68, -4.2}}, 1.5, 0.011},
        {{{-67, -12.5}, {-60, -13.5}, {-53, -13}}, 1.3, 0.012},
        {{{-53, -12.5}, {-45, -12}, {-40, -11}}, 2.0, 0.009},
        {{{-45, -10}, {-38, -9}, {-33, -6}}, 2.0, 0.008},
        {{{-35, -5}, {-31, 0}, {-32, 5}}, 2.3, 0.004},
        {{{-50, -8}, {-45, -7.5}}, 1.1, 0.007},
        {{{-61, -4.5}, {-62, -1}}, 1.1, 0.008},
    };
    return t;
}

const std::vector<Marking> &markings()
{
    static const std::vector<Marking> m = {
        {-26, -87, 7, 0.85},                     // Solis Lacus, the "eye"
        {-15, -50, 9, 0.75},                     // Aurorae Sinus
        {-8, -25, 9, 0.80},                      // Margaritifer Sinus
        {-28, -40, 14, 0.75},                    // Mare Erythraeum
        {-3, -5, 9, 0.70},                       // Meridiani
        {45, -30, 13, 0.70},                     // Acidalia
        {30, -32, 6, 0.50},                      // Niliacus Lacus
        {-32, -150, 12, 0.65},                   // Mare Sirenum
        {-13, -110, 5, 0.45},                    // Phoenicis Lacus
        {-36, -80, 8, 0.45},                     // Thaumasia
        {-20, -65, 6, 0.35}, {-2, -30, 6, 0.45}, // chaos at the canyons' eastern end
        {2, -110, 14, -0.40},                    // dusty Tharsis
        {12, -65, 9, -0.30},                     // Lunae Planum
        {-50, -43, 8, -0.45},                    // Argyre
        {22, -45, 9, -0.30},                     // Chryse
    };
    return m;
}

const std::vector<Volcano> &volcanoes()
{
    static const std::vector<Volcano> v = {
        {18.6, -134.0, 8.0, 0.020}, // Olympus Mons
        {11.9, -104.5, 4.5, 0.014}, // Ascraeus Mons
        {1.0, -113.0, 4.5, 0.013},  // Pavonis Mons
        {-8.3, -120.5, 5.0, 0.014}, // Arsia Mons
    };
    return v;
}

double segmentDistance(Vec3 p, Vec3 a, Vec3 b)
{
    const Vec3 ab = b - a;
    const double t = clamp01(dot(p - a, ab) / dot(ab, ab));
    return length(p - (a + ab * t));
}

} // namespace

Canvas renderMars(int width, int height)
{
    Canvas canvas(width, height);
    const Disc disc{width * 0.5, height * 0.5, width * 0.47};
    const Mat3 toBody = viewToBody(-6.0, -72.0);
    const Vec3 sun = toBody.apply(normalize({-0.25, 0.15, 1.0}));
    const Vec3 eye = toBody.apply({0.0, 0.0, 1.0});

    // Pre-convert canyon paths to unit vectors.
    struct Seg
    {
        Vec3 a;
        Vec3 b;
        double width; // radians
        double depth;
    };
    std::vector<Seg> segs;
    for (const Trough &t : troughs()) {
        for (std::size_t i = 0; i + 1 < t.path.size(); ++i) {
            segs.push_back({fromLatLon(t.path[i].lat, t.path[i].lon),
                fromLatLon(t.path[i + 1].lat, t.path[i + 1].lon), deg(t.width * 1.4), t.depth});
        }
    }

    CraterParams prm;
    prm.count = 2200;
    prm.minRadius = 0.004;
    prm.maxRadius = 0.09;
    prm.slope = 1.8;
    prm.depthScale = 0.4;
    prm.freshness = 0.6;
    prm.seed = 0x4d41u;
    const CraterField craters(prm);

    const Vec3 noctis = fromLatLon(-7.0, -101.0);

    // Canyon depth in [0, 1] (fraction of full depth) and the depth itself.
    const auto canyon = [&](Vec3 p, double &depth) {
        depth = 0.0;
        // Cheap rejection first: most of the disc is far from any trough,
        // and the warp below moves points by well under 0.03 radians.
        bool near = length(p - noctis) < deg(8.0);
        for (std::size_t i = 0; i < segs.size() && !near; ++i) {
            near = segmentDistance(p, segs[i].a, segs[i].b) < segs[i].width * 1.3 + 0.03;
        }
        if (!near) {
            return 0.0;
        }
        // Walls wander and throw out spurs, so measure from a warped point
        // and roughen the distance with ridged noise.
        const Vec3 q = warp(p * 25.0, 0.28, 3, 77U) * (1.0 / 25.0);
        const double spurs = ridged(p * 40.0, 3, 71U);
        const double widthVar = 0.8 + 0.4 * fbm(p * 10.0, 3, 78U);
        double best = 0.0;
        for (const Seg &s : segs) {
            const double d
                = segmentDistance(q, s.a, s.b) / (s.width * widthVar) + 0.2 * spurs - 0.1;
            const double inside = 1.0 - smoothstep(0.3, 1.0, d);
            if (inside * s.depth > depth) {
                depth = inside * s.depth;
                best = inside;
            }
        }
        // Noctis Labyrinthus: a web of short intersecting troughs.
        const double nd = length(q - noctis) / deg(5.0);
        if (nd < 1.2) {
            const double web = smoothstep(0.8, 0.95, ridged(q * 17.0, 2, 79U, 2.0, 0.25));
            const double inside = web * (1.0 - smoothstep(0.4, 1.1, nd));
            if (inside * 0.005 > depth) {
                depth = inside * 0.005;
                best = inside;
            }
        }
        return best;
    };

    const auto relief = [&](Vec3 p) {
        double depth = 0.0;
        canyon(p, depth);
        // Canyon floors are hummocky with landslides and layered mounds.
        double h = -depth * (1.0 - 0.15 * fbm(p * 50.0, 3, 82U)) + craters.height(p)
            + 0.0004 * fbm(p * 30.0, 4, 72U);
        for (const Volcano &v : volcanoes()) {
            const double d = length(p - fromLatLon(v.lat, v.lon)) / deg(v.radius);
            if (d < 1.0) {
                h += v.height * std::pow(1.0 - d, 1.4) - 0.25 * v.height * std::exp(-sq(d / 0.12));
            }
        }
        return h;
    };
    const double eps = 0.6 / disc.radius;

    paintDisc(canvas, disc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double lat = latitudeDeg(p);

        // Albedo: named markings with ragged outlines over mottled dust,
        // pushed through a contrast curve so edges look like real boundaries.
        const Vec3 wp = warp(warp(p * 5.0, 0.5, 4, 73U), 0.15, 3, 80U) * (1.0 / 5.0);
        double sum = 0.28 + 0.25 * fbm(p * 4.0, 6, 74U);
        for (const Marking &m : markings()) {
            const double d = length(wp - fromLatLon(m.lat, m.lon)) / deg(m.size);
            sum += m.strength * std::exp(-d * d * 1.2);
        }
        double dark = smoothstep(0.15, 0.85, sum);
        for (const Volcano &v : volcanoes()) {
            const double d = length(p - fromLatLon(v.lat, v.lon)) / deg(v.radius);
            dark += 0.6 * std::exp(-sq(d / 0.45)) - 0.15 * std::exp(-sq((d - 0.9) / 0.2));
        }
        double depth = 0.0;
        const double inCanyon = canyon(p, depth);
        // Dark floors; bright layered deposits on the walls.
        const double floorTone = 0.5 + 0.5 * fbm(p * 120.0, 3, 81U);
        dark += 0.65 * smoothstep(0.3, 0.9, inCanyon) * (0.55 + 0.45 * floorTone)
            - 0.10 * inCanyon * (1.0 - inCanyon) * 4.0;
        dark = clamp01(dark + 0.08 * fbm(p * 40.0, 3, 75U));

        Rgb c = ramp({{0.0, rgb8(226, 146, 80)}, {0.30, rgb8(206, 118, 64)},
                         {0.60, rgb8(148, 82, 52)}, {1.0, rgb8(84, 56, 44)}},
            dark);

        const CraterSample cs = craters.sample(p, sun);
        c = c * (1.0 + 0.2 * cs.albedo);

        // Seasonal frost: a small southern cap and a thin northern hood.
        const double capEdge = -71.0 + 3.0 * fbm(p * 20.0, 4, 76U);
        const double cap = smoothstep(capEdge + 1.0, capEdge - 2.0, lat);
        c = mix(c, rgb8(250, 246, 242), cap);

        const Vec3 n = bumpNormal(p, relief, eps, 2.0);
        const double mu0 = dot(n, sun);
        const double mu = std::max(dot(n, eye), 0.0);
        double light = minnaert(mu0, mu, 0.9) * (1.0 - 0.5 * cs.shadow);
        light *= smoothstep(-0.02, 0.05, dot(p, sun));
        c = c * light;

        // Thin dusty atmosphere: a pale haze towards the limb, brighter
        // over the north polar hood.
        const double viewMu = std::max(dot(p, eye), 0.0);
        const double limb = std::pow(1.0 - viewMu, 4.0);
        const double hood = smoothstep(35.0, 70.0, lat);
        const double haze = clamp01(0.35 * limb + 0.35 * hood * std::pow(1.0 - viewMu, 1.5));
        c = mix(c, rgb8(226, 214, 214) * std::sqrt(std::max(dot(p, sun), 0.0)), haze);
        return c;
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
