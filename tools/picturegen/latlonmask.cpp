// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "latlonmask.hpp"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace pg {

LatLonMask::LatLonMask(int width, int height)
    : paint_(width, height, QImage::Format_RGB32)
    , w_(width)
    , h_(height)
{
    paint_.fill(Qt::black);
}

void LatLonMask::fill(std::initializer_list<LonLat> outline, double value)
{
    fill(std::vector<LonLat>(outline), value);
}

void LatLonMask::fill(const std::vector<LonLat> &outline, double value)
{
    QPolygonF poly;
    for (const LonLat &p : outline) {
        poly << QPointF((p.lon + 180.0) / 360.0 * w_, (90.0 - p.lat) / 180.0 * h_);
    }
    QPainter painter(&paint_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const int v = std::clamp(static_cast<int>(std::lround(value * 255.0)), 0, 255);
    painter.setBrush(QColor(v, v, v));
    painter.drawPolygon(poly);
}

void LatLonMask::finish(int blurRadius, int passes)
{
    data_.assign(static_cast<std::size_t>(w_) * h_, 0.0F);
    for (int y = 0; y < h_; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(paint_.constScanLine(y));
        for (int x = 0; x < w_; ++x) {
            data_[static_cast<std::size_t>(y) * w_ + x] = qRed(line[x]) / 255.0F;
        }
    }
    paint_ = QImage();
    if (blurRadius <= 0) {
        return;
    }
    std::vector<float> tmp(data_.size());
    const float inv = 1.0F / static_cast<float>(2 * blurRadius + 1);
    for (int pass = 0; pass < passes; ++pass) {
        // Horizontal pass wraps in longitude; vertical pass clamps at poles.
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                float s = 0.0F;
                for (int k = -blurRadius; k <= blurRadius; ++k) {
                    const int xx = ((x + k) % w_ + w_) % w_;
                    s += data_[static_cast<std::size_t>(y) * w_ + xx];
                }
                tmp[static_cast<std::size_t>(y) * w_ + x] = s * inv;
            }
        }
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                float s = 0.0F;
                for (int k = -blurRadius; k <= blurRadius; ++k) {
                    const int yy = std::clamp(y + k, 0, h_ - 1);
                    s += tmp[static_cast<std::size_t>(yy) * w_ + x];
                }
                data_[static_cast<std::size_t>(y) * w_ + x] = s * inv;
            }
        }
    }
}

double LatLonMask::sample(double latDeg, double lonDeg) const
{
    double fx = (lonDeg + 180.0) / 360.0 * w_ - 0.5;
    const double fy = std::clamp((90.0 - latDeg) / 180.0 * h_ - 0.5, 0.0, h_ - 1.0);
    fx = std::fmod(fx, static_cast<double>(w_));
    if (fx < 0.0) {
        fx += w_;
    }
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const int x1 = (x0 + 1) % w_;
    const int y1 = std::min(y0 + 1, h_ - 1);
    const double tx = fx - x0;
    const double ty = fy - y0;
    const auto at = [this](int x, int y) {
        return static_cast<double>(data_[static_cast<std::size_t>(y) * w_ + x]);
    };
    const double top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
    const double bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
    return top + (bottom - top) * ty;
}

} // namespace pg
