// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "canvas.h"

#include <cmath>

namespace Skyvane::PictureGen {

Rgb ramp(std::initializer_list<ColourStop> stops, double t)
{
    const ColourStop *prev = stops.begin();
    if (t <= prev->at) {
        return prev->colour;
    }
    for (const ColourStop *s = stops.begin() + 1; s != stops.end(); ++s) {
        if (t <= s->at) {
            return mix(prev->colour, s->colour, (t - prev->at) / (s->at - prev->at));
        }
        prev = s;
    }
    return prev->colour;
}

Canvas::Canvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<std::size_t>(width) * height)
{ }

void Canvas::blend(int x, int y, Rgb c, double alpha)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Rgb &p = at(x, y);
    p = mix(p, c, clamp01(alpha));
}

namespace {

int quantise(double v)
{
    return static_cast<int>(std::lround(clamp01(v) * 255.0));
}

} // namespace

QImage Canvas::toImage(bool grey) const
{
    QImage img(m_width, m_height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    for (int y = 0; y < m_height; ++y) {
        uchar *line = img.scanLine(y);
        for (int x = 0; x < m_width; ++x) {
            const Rgb &c = at(x, y);
            if (grey) {
                line[x] = static_cast<uchar>(quantise(luma(c)));
            } else {
                line[3 * x + 0] = static_cast<uchar>(quantise(c.r));
                line[3 * x + 1] = static_cast<uchar>(quantise(c.g));
                line[3 * x + 2] = static_cast<uchar>(quantise(c.b));
            }
        }
    }
    return img;
}

} // namespace Skyvane::PictureGen
