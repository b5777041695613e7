// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The ten pictures, each made from the source images its entry in
// assets/pictures/sources/provenance.txt lists. Every picture lies on black; bodies drawn
// side by side are not to scale with their distance.

#include "pictures.h"
#include "compose.h"

#include <cmath>

namespace Skyvane::PictureGen {

namespace {

const QString Sun = QStringLiteral("sun.jpg");
const QString Mercury = QStringLiteral("mercury.jpg");
const QString Venus = QStringLiteral("venus.jpg");
const QString Earth = QStringLiteral("earth.jpg");
const QString Mars = QStringLiteral("mars.jpg");
const QString Jupiter = QStringLiteral("jupiter.jpg");
const QString Saturn = QStringLiteral("saturn.jpg");
const QString Uranus = QStringLiteral("uranus.jpg");
const QString Neptune = QStringLiteral("neptune.jpg");
const QString Pluto = QStringLiteral("pluto.jpg");

// A whole-disc photograph centred in the picture, its disc `fill` of the shorter side.
Canvas centredDisc(const Image &photo, int width, int height, double fill)
{
    Canvas canvas(width, height);
    drawPhoto(canvas, photo, {width / 2.0, height / 2.0, std::min(width, height) / 2.0 * fill});
    return canvas;
}

} // namespace

// SDO's view in extreme ultraviolet (30.4 nm), shown in red-orange false colour.
Canvas composeSun(const Sources &sources, int width, int height)
{
    return centredDisc(sources.load(Sun, QStringLiteral("sun.webp")), width, height, 0.96);
}

// The left half of MESSENGER's global mosaic, grey, lit from the left: the right half lies
// in the night, and the light fades towards the terminator down the middle.
Canvas composeMercury(const Sources &sources, int width, int height)
{
    Canvas canvas(width, height);
    const double radius = height * 0.47;
    const Placement place{width - height * 0.075, height / 2.0, radius};
    drawPhoto(canvas, sources.load(Mercury, QStringLiteral("mercury.webp")), place,
        [radius](Rgb colour, double u, double v) {
            const double z = std::sqrt(std::max(0.0, 1.0 - u * u - v * v));
            const double mu0 = -u; // sunlight from straight left
            const double light = std::min(1.0, lunarLambert(mu0, z, 0.6));
            // A terminator about a pixel wide.
            const double day = clamp01(0.5 - u * radius);
            return colour * (light * day);
        });
    return canvas;
}

// Magellan's radar map of the surface, in false colour.
Canvas composeVenus(const Sources &sources, int width, int height)
{
    return centredDisc(sources.load(Venus, QStringLiteral("venus.webp")), width, height, 0.94);
}

// "The Blue Marble", taken by the crew of Apollo 17.
Canvas composeEarth(const Sources &sources, int width, int height)
{
    return centredDisc(sources.load(Earth, QStringLiteral("earth.webp")), width, height, 0.96);
}

// The globe from JPL's map, facing Valles Marineris (the map's west edge is 180 degrees
// west, so 70 degrees west lies at 110/360 of its width).
Canvas composeMars(const Sources &sources, int width, int height)
{
    Canvas canvas(width, height);
    const Image map = sources.load(Mars, QStringLiteral("mars.png"));
    const Disc disc{width / 2.0, height / 2.0, std::min(width, height) * 0.48};
    drawGlobe(canvas, map, disc, {110.0 / 360.0, -8.0, {-0.25, 0.15, 1.0}, 0.6});
    return canvas;
}

// Jupiter in true colour, and below it to the left Ganymede, drawn from its map.
Canvas composeJupiter(const Sources &sources, int width, int height)
{
    Canvas canvas(width, height);
    const double radius = width * 0.46;
    drawPhoto(canvas, sources.load(Jupiter, QStringLiteral("jupiter.webp")),
        {width / 2.0, radius + height * 0.03, radius});
    const Image ganymede = sources.load(Jupiter, QStringLiteral("ganymede.png"));
    const Disc moon{width * 0.17, height * 0.89, width * 0.075};
    drawGlobe(canvas, ganymede, moon, {0.5, 10.0, {-0.3, 0.1, 1.0}, 0.6});
    return canvas;
}

// Cassini's view at equinox, turned so that the rings run down to the right across the
// picture, with Dione and Enceladus, drawn from their maps, in the corners the rings leave.
Canvas composeSaturn(const Sources &sources, int width, int height)
{
    Canvas canvas(width, height);
    drawPhoto(canvas, sources.load(Saturn, QStringLiteral("saturn.webp")),
        {width / 2.0, height / 2.0, width * 0.355, -20.0});
    const Globe lit{0.5, 0.0, {0.2, 0.1, 1.0}, 0.6};
    drawGlobe(canvas, sources.load(Saturn, QStringLiteral("dione.png")),
        {width * 0.86, height * 0.16, 9.0}, lit);
    drawGlobe(canvas, sources.load(Saturn, QStringLiteral("enceladus.png")),
        {width * 0.14, height * 0.84, 6.5}, lit);
    return canvas;
}

// Voyager 2's view twice: on the left as the eye would see it; on the right in false
// colour, its small differences in brightness and colour stretched and coloured through a
// ramp, which brings out the zones around the pole (near the middle of the disc, which
// faced the Sun in 1986) and the darkening towards the limb.
Canvas composeUranus(const Sources &sources, int width, int height)
{
    Canvas canvas(width, height);
    const Image photo = sources.load(Uranus, QStringLiteral("uranus.webp"));
    const double radius = std::min(width / 4.0, height / 2.0) * 0.92;
    drawPhoto(canvas, photo, {width * 0.25, height / 2.0, radius});

    // The mean colour of the disc, to stretch around; the stretch works on the photograph
    // blurred a little, so that it shows the bands, not the blocks of its compression.
    const Image smooth = photo.blurred(5.0);
    Rgb mean;
    double weight = 0.0;
    for (int y = 0; y < smooth.height(); ++y) {
        for (int x = 0; x < smooth.width(); ++x) {
            const Rgba p = smooth.pixel(x, y);
            if (p.a >= 0.5) {
                mean = mean + Rgb{p.r, p.g, p.b} * (1.0 / p.a);
                weight += 1.0;
            }
        }
    }
    mean = mean * (1.0 / weight);
    const Image::Box box = photo.opaqueBox();
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double r = std::max(box.right - box.left, box.bottom - box.top) / 2.0;
    drawPhoto(canvas, photo, {width * 0.75, height / 2.0, radius}, [&](Rgb, double u, double v) {
        const Rgba s = smooth.sample(cx + u * r, cy + v * r);
        const Rgb c = s.a > 0.0 ? Rgb{s.r / s.a, s.g / s.a, s.b / s.a} : mean;
        // Brightness and blue-green balance, each stretched, then coloured.
        const double l = (luma(c) - luma(mean)) * 4.0;
        const double hue = ((c.b - c.r) - (mean.b - mean.r)) * 5.0 + l;
        const Rgb base
            = ramp({{-1.0, rgb8(40, 20, 110)}, {-0.4, rgb8(50, 90, 210)}, {0.0, rgb8(70, 190, 190)},
                       {0.4, rgb8(220, 210, 110)}, {1.0, rgb8(240, 120, 60)}},
                hue);
        return base * clamp01(0.8 + l);
    });
    return canvas;
}

// Voyager 2's view, with the Great Dark Spot and its white companion clouds.
Canvas composeNeptune(const Sources &sources, int width, int height)
{
    return centredDisc(sources.load(Neptune, QStringLiteral("neptune.webp")), width, height, 0.96);
}

// Charon on the left and Pluto on the right, both drawn from their maps, to scale with
// each other (Charon's diameter is about half of Pluto's).
Canvas composePluto(const Sources &sources, int width, int height)
{
    Canvas canvas(width, height);
    const Vec3 sun{-0.3, 0.15, 1.0};
    drawGlobe(canvas, sources.load(Pluto, QStringLiteral("charon.png")),
        {width * 0.245, height * 0.5, height * 0.23}, {0.5, 30.0, sun, 0.6});
    drawGlobe(canvas, sources.load(Pluto, QStringLiteral("pluto.png")),
        {width * 0.737, height * 0.5, height * 0.45}, {0.48, 25.0, sun, 0.6});
    return canvas;
}

} // namespace Skyvane::PictureGen
