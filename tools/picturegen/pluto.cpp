// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Pluto and Charon as the flyby cameras showed them, side by side and not
// to scale with their separation: Charon on the left, grey with its dark
// reddish northern cap; Pluto on the right, tan and orange, with the bright
// heart-shaped plain and the dark equatorial band west of it.

#include "craters.h"
#include "latlonmask.h"
#include "noise.h"
#include "renderers.h"
#include "sphere.h"

namespace Skyvane::PictureGen {

namespace {

// Pluto's maps use longitudes shifted by 180 degrees so the heart, which
// straddles the 180th meridian, draws as one outline. Hand-drawn, coarse
// approximations of the shapes.
void drawPlutoPlain(LatLonMask &m)
{
    // Western lobe of the heart: the smooth nitrogen-ice plain, a rounded
    // teardrop with a sharp shoreline.
    m.fill({{-18, 38}, {-8, 43}, {2, 40}, {8, 30}, {9, 18}, {6, 6}, {2, -4}, {-1, -14}, {-5, -6},
        {-11, 4}, {-17, 15}, {-21, 27}});
}

void drawPlutoUplands(LatLonMask &m)
{
    // Eastern lobe: frosted uplands whose brightness fades out gradually.
    m.fill({{6, 36}, {18, 42}, {32, 39}, {44, 30}, {49, 17}, {45, 4}, {36, -6}, {22, -13}, {8, -18},
        {1, -13}, {6, 0}, {9, 18}});
}

void drawPlutoDark(LatLonMask &m)
{
    // The long dark "whale" along the equator west of the heart.
    m.fill({{-24, 12}, {-34, 19}, {-52, 17}, {-72, 13}, {-95, 8}, {-115, 3}, {-135, -4},
        {-128, -15}, {-105, -19}, {-85, -25}, {-60, -27}, {-40, -22}, {-28, -12}, {-21, 0}});
    // A string of smaller dark patches east of the heart.
    m.fill({{58, -2}, {68, 2}, {76, -4}, {72, -14}, {60, -12}}, 0.85);
    m.fill({{86, -4}, {98, 0}, {106, -8}, {98, -17}, {86, -14}}, 0.85);
    m.fill({{114, -6}, {126, -2}, {136, -9}, {128, -19}, {115, -16}}, 0.85);
}

} // namespace

Canvas renderPluto(int width, int height)
{
    Canvas canvas(width, height);
    const Vec3 sunView = normalize({-0.28, 0.16, 1.0});
    const Vec3 eyeView{0.0, 0.0, 1.0};

    // --- Pluto ---------------------------------------------------------
    LatLonMask plainMask(1024, 512);
    drawPlutoPlain(plainMask);
    plainMask.finish(2, 2);
    LatLonMask uplands(1024, 512);
    drawPlutoUplands(uplands);
    uplands.finish(3, 2);
    LatLonMask dark(1024, 512);
    drawPlutoDark(dark);
    dark.finish(2, 2);

    CraterParams pc;
    pc.count = 900;
    pc.minRadius = 0.008;
    pc.maxRadius = 0.09;
    pc.depthScale = 0.5;
    pc.freshness = 0.6;
    pc.seed = 0x504cu;
    const CraterField plutoCraters(pc);

    const Disc pluto{width * 0.737, height * 0.5, height * 0.45};
    const Mat3 plutoToBody = viewToBody(32.0, 0.0); // shifted longitudes, see above
    const Vec3 pSun = plutoToBody.apply(sunView);
    const Vec3 pEye = plutoToBody.apply(eyeView);

    paintDisc(canvas, pluto, [&](const DiscHit &hit) {
        const Vec3 p = plutoToBody.apply(hit.view);
        const double lat = latitudeDeg(p);
        const double lon = longitudeDeg(p);
        const double wLat = 1.5 * fbm(p * 8.0, 4, 141U);
        const double wLon = 1.5 * fbm(p * 8.0 + Vec3{4.0, 1.0, 7.0}, 4, 142U);
        const double up = uplands.sample(lat + wLat, lon + wLon);
        // The dark band's shore is the most ragged.
        const double d
            = dark.sample(lat + 1.8 * wLat + 0.5 * fbm(p * 25.0, 3, 153U), lon + 1.8 * wLon);
        const double plainRaw = plainMask.sample(lat + wLat, lon + wLon);
        const double plain = smoothstep(0.35, 0.65, plainRaw);

        // Mottling streaked a little along latitude, at several scales.
        const double tone = 0.6 * fbm(zonal(p, 5.0, 9.0), 5, 143U) + 0.4 * fbm(p * 20.0, 4, 150U);
        // Background terrain: orange-tan at low latitudes, greyer and paler
        // towards the north pole.
        Rgb c = ramp({{-40, rgb8(188, 130, 90)}, {0, rgb8(200, 142, 98)}, {25, rgb8(212, 166, 124)},
                         {50, rgb8(200, 178, 150)}, {90, rgb8(170, 162, 148)}},
            lat + 10.0 * tone);
        c = c * (0.9 + 0.14 * tone);
        // Dark band: reddish-brown, itself mottled.
        const double darkTone = fbm(p * 12.0, 4, 151U);
        const Rgb maculaColour
            = mix(rgb8(82, 44, 32), rgb8(112, 66, 48), smoothstep(-0.4, 0.6, darkTone));
        c = mix(c, maculaColour, smoothstep(0.35, 0.65, d + 0.1 * darkTone));
        // Frosted uplands east of the plain.
        const double frost = up * (0.75 + 0.25 * smoothstep(-0.4, 0.4, fbm(p * 16.0, 4, 152U)));
        c = mix(c, rgb8(234, 220, 198), 0.92 * frost);
        // The plain: convection cells outlined by faint troughs.
        const CellDistances cells = cellular(warp(p * 22.0, 0.3, 2, 144U), 145U);
        const double trough = smoothstep(0.08, 0.0, cells.f2 - cells.f1);
        const double iceTone = fbm(p * 9.0, 4, 154U);
        Rgb ice = mix(rgb8(240, 228, 206), rgb8(220, 204, 180), 0.45 * trough);
        ice = ice * (0.96 + 0.05 * iceTone);
        c = mix(c, ice, plain);
        // Jumbled dark mountain blocks along the plain's western shore.
        const double shore = std::exp(-sq((plainRaw - 0.3) / 0.15)) * smoothstep(10.0, -10.0, lon);
        const double blocks = smoothstep(0.1, 0.5, fbm(p * 45.0, 3, 155U));
        c = mix(c, rgb8(96, 70, 56), 0.7 * shore * blocks);

        const auto relief = [&](Vec3 q) { return plutoCraters.height(q) * (1.0 - plain); };
        const Vec3 n = bumpNormal(p, relief, 0.6 / pluto.radius, 1.5);
        const double light = lunarLambert(dot(n, pSun), std::max(dot(n, pEye), 0.0), 0.6);
        return c * light * smoothstep(-0.02, 0.05, dot(p, pSun));
    });

    // --- Charon --------------------------------------------------------
    CraterParams cc;
    cc.count = 1400;
    cc.minRadius = 0.01;
    cc.maxRadius = 0.12;
    cc.depthScale = 0.6;
    cc.rayed = 3;
    cc.rayMinRadius = 0.015;
    cc.rayFacing = {0.0, -0.8, 0.6};
    cc.seed = 0x4348u;
    const CraterField charonCraters(cc);

    const Disc charon{width * 0.245, height * 0.5, height * 0.23};
    const Mat3 charonToBody = viewToBody(30.0, 0.0);
    const Vec3 cSun = charonToBody.apply(sunView);
    const Vec3 cEye = charonToBody.apply(eyeView);

    paintDisc(canvas, charon, [&](const DiscHit &hit) {
        const Vec3 p = charonToBody.apply(hit.view);
        const double lat = latitudeDeg(p);
        const double tone = fbm(p * 5.0, 5, 146U);
        Rgb c = rgb8(166, 160, 154) * (0.9 + 0.12 * tone);
        // Smoother, slightly brighter southern plains.
        c = mix(c, rgb8(178, 172, 164), smoothstep(5.0, -20.0, lat + 10.0 * tone) * 0.6);
        // Belt of canyons across the middle: darker lineations.
        const double grooves = ridged(zonal(warp(p * 3.0, 0.2, 2, 147U), 2.0, 18.0), 3, 148U);
        c = c * (1.0 - 0.18 * smoothstep(0.6, 0.95, grooves) * std::exp(-sq((lat - 5.0) / 12.0)));
        // The dark red polar cap.
        const double capEdge = 58.0 + 7.0 * fbm(p * 4.0, 4, 149U);
        c = mix(c, rgb8(118, 86, 72), 0.9 * smoothstep(capEdge - 10.0, capEdge + 12.0, lat));

        const CraterSample cs = charonCraters.sample(p, cSun);
        c = c * (1.0 + 0.6 * cs.albedo);
        const auto relief = [&](Vec3 q) { return charonCraters.height(q); };
        const Vec3 n = bumpNormal(p, relief, 0.6 / charon.radius, 1.5);
        const double light = lunarLambert(dot(n, cSun), std::max(dot(n, cEye), 0.0), 0.6)
            * (1.0 - 0.6 * cs.shadow);
        return c * light * smoothstep(-0.02, 0.05, dot(p, cSun));
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
