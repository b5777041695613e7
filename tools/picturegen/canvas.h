// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Floating-point picture buffer the pictures are composed in, plus colour
// helpers. Pictures are only quantised to 8 bits at the very end.

#include "vec.h"

#include <QImage>

#include <atomic>
#include <initializer_list>
#include <thread>
#include <vector>

namespace Skyvane::PictureGen {

struct Rgb
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

constexpr Rgb operator+(Rgb a, Rgb b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
constexpr Rgb operator-(Rgb a, Rgb b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
constexpr Rgb operator*(Rgb a, double s)
{
    return {a.r * s, a.g * s, a.b * s};
}
constexpr Rgb operator*(double s, Rgb a)
{
    return a * s;
}
constexpr Rgb operator*(Rgb a, Rgb b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b};
}
constexpr Rgb mix(Rgb a, Rgb b, double t)
{
    return a + (b - a) * t;
}
constexpr Rgb rgb8(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}
constexpr double luma(Rgb c)
{
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

struct ColourStop
{
    double at;
    Rgb colour;
};
// Piecewise-linear colour ramp; stops must be sorted by `at`.
Rgb ramp(std::initializer_list<ColourStop> stops, double t);

class Canvas
{
public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb &at(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    const Rgb &at(int x, int y) const
    {
        return m_pixels[static_cast<std::size_t>(y) * m_width + x];
    }

    // Paint `c` over the pixel with the given coverage/opacity.
    void blend(int x, int y, Rgb c, double alpha);

    // Quantise to 8 bits, rounding. `grey` yields a one-channel image (the
    // luma of each pixel).
    QImage toImage(bool grey) const;

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// Run f(y) for every row on all cores. Each pixel is a pure function of its
// coordinates, so the result does not depend on thread scheduling.
template <class F> void parallelRows(int height, F &&f)
{
    const unsigned n = std::max(1U, std::thread::hardware_concurrency());
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    workers.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        workers.emplace_back([&] {
            for (int y = next++; y < height; y = next++) {
                f(y);
            }
        });
    }
    for (auto &t : workers) {
        t.join();
    }
}

} // namespace Skyvane::PictureGen
