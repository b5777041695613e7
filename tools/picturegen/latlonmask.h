// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// A map of the whole body in longitude/latitude (equirectangular) holding a
// value in [0, 1] per cell. Used for hand-drawn outlines such as Earth's
// continents or Pluto's bright plain: outlines are filled with QPainter,
// softened with a blur and then sampled on the sphere.

#include <QImage>

#include <initializer_list>
#include <vector>

namespace Skyvane::PictureGen {

struct LonLat
{
    double lon; // degrees east, -180..180
    double lat; // degrees north
};

class LatLonMask
{
public:
    LatLonMask(int width, int height);

    // Fill a closed outline with `value`. Later fills paint over earlier ones,
    // so inland seas are drawn as value 0 after their continent.
    void fill(std::initializer_list<LonLat> outline, double value = 1.0);
    void fill(const std::vector<LonLat> &outline, double value = 1.0);

    // Finish drawing: converts to floating point and applies `passes` box
    // blurs of the given radius (in cells) to soften the outlines.
    void finish(int blurRadius, int passes);

    // Bilinear sample; longitude wraps around.
    double sample(double latDeg, double lonDeg) const;

private:
    QImage m_paint;
    std::vector<float> m_data;
    int m_width;
    int m_height;
};

} // namespace Skyvane::PictureGen
