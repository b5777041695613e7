// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Mercury as a spacecraft mosaic shows it: the sunlit western half of the
// disc, the terminator running down the right side, every square kilometre
// covered in overlapping craters. Grey only, like the cameras that took it.

#include "craters.h"
#include "noise.h"
#include "renderers.h"
#include "sphere.h"

namespace Skyvane::PictureGen {

Canvas renderMercury(int width, int height)
{
    Canvas canvas(width, height);
    // Tall frame: the disc's centre sits near the right edge so that only
    // the lit half and a sliver of night side are in the picture.
    const double radius = height * 0.475;
    const Disc disc{width - radius * 0.17, height * 0.5, radius};
    const Mat3 toBody = viewToBody(0.0, 0.0);
    // Sun from the left and a touch from behind us, so the terminator lies a
    // little right of the centre line.
    const Vec3 sunView = normalize({-1.0, 0.06, 0.10});
    const Vec3 sun = toBody.apply(sunView);
    const Vec3 eye = toBody.apply({0.0, 0.0, 1.0});

    CraterParams prm;
    prm.count = 16000;
    prm.minRadius = 0.004;
    prm.maxRadius = 0.22;
    prm.slope = 1.65;
    prm.depthScale = 1.2;
    prm.rayed = 8;
    prm.rayMinRadius = 0.012;
    // Put the young rayed craters where the sun is high, where rays show.
    prm.rayFacing = toBody.apply({-0.8, 0.0, 0.6});
    prm.seed = 0x4d45u;
    const CraterField craters(prm);

    const auto relief = [&](Vec3 p) { return craters.height(p) + 0.0025 * fbm(p * 24.0, 5, 31U); };
    const double eps = 0.5 / radius;

    paintDisc(canvas, disc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double sphereMu0 = dot(p, sun);
        if (sphereMu0 < -0.05) {
            return Rgb{};
        }
        const Vec3 n = bumpNormal(p, relief, eps, 1.4);
        const CraterSample cs = craters.sample(p, sun);
        // Albedo: patchy plains of slightly different tone, brighter young
        // craters and their rays.
        const double plains = fbm(p * 2.5, 4, 32U);
        const double grain = fbm(p * 60.0, 3, 33U);
        const double albedo = 0.46 + 0.07 * plains + 0.03 * grain + cs.albedo;

        const double mu0 = dot(n, sun);
        const double mu = std::max(dot(n, eye), 0.02);
        double light = lunarLambert(mu0, mu, 0.55) * (1.0 - 0.9 * cs.shadow);
        // The smooth sphere decides day and night; relief only modulates it.
        light *= smoothstep(-0.02, 0.06, sphereMu0);
        const double v = std::pow(clamp01(albedo * light * 1.15), 0.85);
        return Rgb{v, v, v};
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
