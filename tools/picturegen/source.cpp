// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "source.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <array>
#include <cmath>

namespace Skyvane::PictureGen {

Image::Image(const QImage &image)
    : m_width(image.width())
    , m_height(image.height())
    , m_pixels(static_cast<std::size_t>(m_width) * m_height)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < m_height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const QRgb p = line[x];
            const double a = qAlpha(p) / 255.0;
            m_pixels[static_cast<std::size_t>(y) * m_width + x]
                = {qRed(p) / 255.0 * a, qGreen(p) / 255.0 * a, qBlue(p) / 255.0 * a, a};
        }
    }
}

namespace {

// Catmull-Rom weights for the four taps around a sample at fraction t.
std::array<double, 4> cubicWeights(double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return {0.5 * (-t3 + 2.0 * t2 - t), 0.5 * (3.0 * t3 - 5.0 * t2 + 2.0),
        0.5 * (-3.0 * t3 + 4.0 * t2 + t), 0.5 * (t3 - t2)};
}

} // namespace

Rgba Image::sample(double x, double y, bool wrapX) const
{
    const double fx = x - 0.5;
    const double fy = y - 0.5;
    const double x0 = std::floor(fx);
    const double y0 = std::floor(fy);
    const auto wx = cubicWeights(fx - x0);
    const auto wy = cubicWeights(fy - y0);
    Rgba sum;
    for (int j = 0; j < 4; ++j) {
        int py = static_cast<int>(y0) - 1 + j;
        if (wrapX) {
            py = std::clamp(py, 0, m_height - 1); // a map's poles
        } else if (py < 0 || py >= m_height) {
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            int px = static_cast<int>(x0) - 1 + i;
            if (wrapX) {
                px = ((px % m_width) + m_width) % m_width;
            } else if (px < 0 || px >= m_width) {
                continue;
            }
            const Rgba &p = pixel(px, py);
            const double w = wx[i] * wy[j];
            sum.r += p.r * w;
            sum.g += p.g * w;
            sum.b += p.b * w;
            sum.a += p.a * w;
        }
    }
    // The cubic overshoots at sharp edges: keep the colour within what the alpha allows.
    sum.a = clamp01(sum.a);
    sum.r = std::clamp(sum.r, 0.0, sum.a);
    sum.g = std::clamp(sum.g, 0.0, sum.a);
    sum.b = std::clamp(sum.b, 0.0, sum.a);
    return sum;
}

Image Image::blurred(double sigma) const
{
    const int reach = static_cast<int>(std::ceil(3.0 * sigma));
    std::vector<double> kernel(static_cast<std::size_t>(2 * reach + 1));
    double total = 0.0;
    for (int i = -reach; i <= reach; ++i) {
        kernel[static_cast<std::size_t>(i + reach)] = std::exp(-0.5 * sq(i / sigma));
        total += kernel[static_cast<std::size_t>(i + reach)];
    }
    for (double &k : kernel) {
        k /= total;
    }
    // Two passes, across then down; outside the image counts as transparent.
    const auto pass = [&](const Image &from, int dx, int dy) {
        Image to = from;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                Rgba sum;
                for (int i = -reach; i <= reach; ++i) {
                    const int px = x + i * dx;
                    const int py = y + i * dy;
                    if (px < 0 || py < 0 || px >= m_width || py >= m_height) {
                        continue;
                    }
                    const Rgba &p = from.pixel(px, py);
                    const double k = kernel[static_cast<std::size_t>(i + reach)];
                    sum = {sum.r + p.r * k, sum.g + p.g * k, sum.b + p.b * k, sum.a + p.a * k};
                }
                to.m_pixels[static_cast<std::size_t>(y) * m_width + x] = sum;
            }
        }
        return to;
    };
    return pass(pass(*this, 1, 0), 0, 1);
}

Image::Box Image::opaqueBox() const
{
    Box box{double(m_width), double(m_height), 0.0, 0.0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (pixel(x, y).a >= 0.5) {
                box.left = std::min(box.left, double(x));
                box.top = std::min(box.top, double(y));
                box.right = std::max(box.right, x + 1.0);
                box.bottom = std::max(box.bottom, y + 1.0);
            }
        }
    }
    return box;
}

Sources::Sources(const QString &dir)
    : m_dir(dir)
    , m_provenance(QDir(dir).filePath(QStringLiteral("provenance.txt")))
{
    for (const Paragraph &entry : readParagraphs(m_provenance)) {
        if (entry.contains(QStringLiteral("Picture"))) {
            m_picture[entry.value(QStringLiteral("Picture"))]
                = entry.value(QStringLiteral("Sources"))
                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        } else if (entry.contains(QStringLiteral("Source"))) {
            m_sha256[entry.value(QStringLiteral("Source"))]
                = entry.value(QStringLiteral("SHA-256"));
        }
    }
}

Image Sources::load(const QString &picture, const QString &file) const
{
    if (!m_picture.value(picture).contains(file)) {
        throw FileError(m_provenance,
            QStringLiteral("the entry of %1 does not list %2 among its sources")
                .arg(picture, file));
    }
    if (m_sha256.value(file).isEmpty()) {
        throw FileError(m_provenance, QStringLiteral("no SHA-256 recorded for %1").arg(file));
    }
    const QString path = QDir(m_dir).filePath(file);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw FileError(path, f.errorString());
    }
    QByteArray bytes = f.readAll();
    const QString sha256
        = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    if (sha256 != m_sha256.value(file)) {
        throw FileError(path,
            QStringLiteral("SHA-256 %1, but the provenance records %2 for it")
                .arg(sha256, m_sha256.value(file)));
    }
    // Decodes the very bytes whose SHA-256 was checked.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull()) {
        // WebP needs Qt's image formats plugin (Debian: qt6-image-formats-plugins).
        throw FileError(path, QStringLiteral("cannot decode: %1").arg(reader.errorString()));
    }
    return Image(image);
}

} // namespace Skyvane::PictureGen
