// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "latlonmask.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace Skyvane::PictureGen {

LatLonMask::LatLonMask(int width, int height)
    : m_paint(width, height, QImage::Format_RGB32)
    , m_width(width)
    , m_height(height)
{
    m_paint.fill(Qt::black);
}

void LatLonMask::fill(std::initializer_list<LonLat> outline, double value)
{
    fill(std::vector<LonLat>(outline), value);
}

void LatLonMask::fill(const std::vector<LonLat> &outline, double value)
{
    QPolygonF poly;
    for (const LonLat &p : outline) {
        poly << QPointF((p.lon + 180.0) / 360.0 * m_width, (90.0 - p.lat) / 180.0 * m_height);
    }
    QPainter painter(&m_paint);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const int v = std::clamp(static_cast<int>(std::lround(value * 255.0)), 0, 255);
    painter.setBrush(QColor(v, v, v));
    painter.drawPolygon(poly);
}

void LatLonMask::finish(int blurRadius, int passes)
{
    m_data.assign(static_cast<std::size_t>(m_width) * m_height, 0.0F);
    for (int y = 0; y < m_height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(m_paint.constScanLine(y));
        for (int x = 0; x < m_width; ++x) {
            m_data[static_cast<std::size_t>(y) * m_width + x] = qRed(line[x]) / 255.0F;
        }
    }
    m_paint = QImage();
    if (blurRadius <= 0) {
        return;
    }
    std::vector<float> tmp(m_data.size());
    const float inv = 1.0F / static_cast<float>(2 * blurRadius + 1);
    for (int pass = 0; pass < passes; ++pass) {
        // Horizontal pass wraps in longitude; vertical pass clamps at poles.
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                float s = 0.0F;
                for (int k = -blurRadius; k <= blurRadius; ++k) {
                    const int xx = ((x + k) % m_width + m_width) % m_width;
                    s += m_data[static_cast<std::size_t>(y) * m_width + xx];
                }
                tmp[static_cast<std::size_t>(y) * m_width + x] = s * inv;
            }
        }
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                float s = 0.0F;
                for (int k = -blurRadius; k <= blurRadius; ++k) {
                    const int yy = std::clamp(y + k, 0, m_height - 1);
                    s += tmp[static_cast<std::size_t>(yy) * m_width + x];
                }
                m_data[static_cast<std::size_t>(y) * m_width + x] = s * inv;
            }
        }
    }
}

double LatLonMask::sample(double latDeg, double lonDeg) const
{
    double fx = (lonDeg + 180.0) / 360.0 * m_width - 0.5;
    const double fy = std::clamp((90.0 - latDeg) / 180.0 * m_height - 0.5, 0.0, m_height - 1.0);
    fx = std::fmod(fx, static_cast<double>(m_width));
    if (fx < 0.0) {
        fx += m_width;
    }
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const int x1 = (x0 + 1) % m_width;
    const int y1 = std::min(y0 + 1, m_height - 1);
    const double tx = fx - x0;
    const double ty = fy - y0;
    const auto at = [this](int x, int y) {
        return static_cast<double>(m_data[static_cast<std::size_t>(y) * m_width + x]);
    };
    const double top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
    const double bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
    return top + (bottom - top) * ty;
}

} // namespace Skyvane::PictureGen
