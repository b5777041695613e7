// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The source images the pictures are made from (assets/pictures/sources), and the
// provenance file beside them that says where each comes from. A picture may only use
// the sources its entry in the provenance file lists, and only while each file still has
// the SHA-256 recorded there: a changed or unlisted file stops the run.

#include "canvas.h"
#include "paragraphs.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace Skyvane::PictureGen {

struct Rgba
{
    double r = 0.0; // premultiplied by a
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
};

// A decoded source image, in floating point with premultiplied alpha.
class Image
{
public:
    explicit Image(const QImage &image);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgba pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }

    // Bicubic (Catmull-Rom) sample at (x, y) in pixels, (0.5, 0.5) being the centre of the
    // first pixel. Outside the image is transparent, or, with wrapX, the image repeats
    // across (an equirectangular map).
    Rgba sample(double x, double y, bool wrapX = false) const;

    // The image blurred with a Gaussian of the given standard deviation, in pixels.
    Image blurred(double sigma) const;

    // The smallest box holding every pixel that is at least half opaque: where the body
    // lies in a photograph with a transparent surround.
    struct Box
    {
        double left, top, right, bottom;
    };
    Box opaqueBox() const;

private:
    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

class Sources
{
public:
    // Reads DIR/provenance.txt; throws FileError.
    explicit Sources(const QString &dir);

    // Decodes a source file of a picture, after checking that the picture's entry lists it
    // and that its SHA-256 is the recorded one; throws FileError.
    Image load(const QString &picture, const QString &file) const;

private:
    QString m_dir;
    QString m_provenance;
    QMap<QString, QStringList> m_picture; // picture -> its sources
    QMap<QString, QString> m_sha256;      // source -> its recorded SHA-256
};

} // namespace Skyvane::PictureGen
