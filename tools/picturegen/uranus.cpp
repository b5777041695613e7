// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Uranus twice, as a flyby camera saw it with its south pole turned almost
// straight at us: on the left in natural colour (a pale, nearly featureless
// cyan ball), on the right with the colours stretched to bring out the
// faint haze layers circling the pole.

#include "noise.h"
#include "renderers.h"
#include "sphere.h"

namespace Skyvane::PictureGen {

Canvas renderUranus(int width, int height)
{
    Canvas canvas(width, height);
    const double radius = height * 0.42;
    // The pole sits slightly off the centre of the disc, towards lower left.
    const Mat3 toBody = viewToBody(-80.0, 0.0);
    const double roll = -35.0;
    const Vec3 sunView = normalize({-0.22, 0.10, 1.0});

    const auto lighting = [&](const DiscHit &hit, double k) {
        return minnaert(dot(hit.view, sunView), hit.view.z, k);
    };
    // Angular distance from the south pole in degrees, gently disturbed so
    // the haze rings are not perfect circles.
    const auto poleDistance = [&](Vec3 p) {
        const double lat = latitudeDeg(p);
        // Isotropic noise: latitude/longitude-based noise would pinch at the
        // pole, which here is in plain view.
        return 90.0 + lat + 1.6 * fbm(p * 5.0, 4, 121U);
    };

    const Disc trueDisc{width * 0.25, height * 0.5, radius, 0.0, roll};
    paintDisc(canvas, trueDisc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double c = poleDistance(p);
        // Natural colour: a faint brighter polar haze is all there is.
        Rgb col = mix(rgb8(168, 214, 222), rgb8(186, 226, 230), smoothstep(40.0, 5.0, c));
        const double mu = hit.view.z;
        col = mix(col, rgb8(150, 196, 214), 0.3 * std::pow(1.0 - mu, 2.0));
        return col * lighting(hit, 0.92);
    });

    const Disc falseDisc{width * 0.75, height * 0.5, radius, 0.0, roll};
    paintDisc(canvas, falseDisc, [&](const DiscHit &hit) {
        const Vec3 p = toBody.apply(hit.view);
        const double c = poleDistance(p);
        // Thin concentric haze layers: ripple along the pole distance.
        const double fine = fbm1(c * 0.45, 3, 122U) + 0.3 * fbm(p * 20.0, 3, 123U);
        // Stretched colours: a dark red-brown polar hood wrapped in orange,
        // then bands of pale blue and blue-green out to the limb.
        Rgb col = ramp(
            {{0.0, rgb8(120, 34, 24)}, {6.0, rgb8(160, 52, 30)}, {14.0, rgb8(206, 92, 42)},
                {22.0, rgb8(232, 148, 70)}, {28.0, rgb8(236, 204, 170)},
                {33.0, rgb8(176, 212, 232)}, {42.0, rgb8(120, 190, 222)},
                {50.0, rgb8(84, 172, 170)}, {58.0, rgb8(128, 206, 204)}, {66.0, rgb8(96, 170, 200)},
                {78.0, rgb8(66, 120, 196)}, {95.0, rgb8(52, 88, 180)}},
            c + 1.2 * fine);
        const double mu = hit.view.z;
        // Stretched images exaggerate the limb: darken and push to violet.
        col = mix(col, rgb8(70, 60, 170), 0.45 * std::pow(1.0 - mu, 2.5));
        return col * lighting(hit, 1.0) * 1.05;
    });
    return canvas;
}

} // namespace Skyvane::PictureGen
