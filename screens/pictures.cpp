// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "pictures.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtDebug>

namespace Skyvane {

namespace {

int decodedCount = 0;

QImage decode(const QString &resource, QSize device)
{
    ++decodedCount;
    QImageReader reader(resource);
    // Qt's JPEG reader picks the largest libjpeg reduction that still covers this size,
    // then scales smoothly to exactly this size.
    reader.setScaledSize(device);
    reader.setQuality(100);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning("Cannot decode the picture %s: %s", qPrintable(resource),
            qPrintable(reader.errorString()));
        return {};
    }
    if (image.size() != device)
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QSize deviceSize(QSize size, qreal devicePixelRatio)
{
    return (QSizeF(size) * devicePixelRatio).toSize();
}

// Pictures decoded ahead, by resource, and the resources decodePicture has been asked
// for. Images, not pixmaps: they may outlive the application object.
struct Prepared
{
    QHash<QString, QImage> images;
    QSet<QString> asked;
};

Prepared &prepared()
{
    static Prepared p;
    return p;
}

} // namespace

QPixmap decodePicture(const QString &resource, QSize size, qreal devicePixelRatio)
{
    const QSize device = deviceSize(size, devicePixelRatio);
    Prepared &p = prepared();
    p.asked.insert(resource);
    QImage image = p.images.take(resource);
    if (image.size() != device)
        image = decode(resource, device);
    if (image.isNull())
        return {};
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

void preparePicture(const QString &resource, QSize size, qreal devicePixelRatio)
{
    Prepared &p = prepared();
    if (p.asked.contains(resource) || p.images.contains(resource))
        return;
    const QImage image = decode(resource, deviceSize(size, devicePixelRatio));
    if (!image.isNull())
        p.images.insert(resource, image);
}

int picturesDecoded()
{
    return decodedCount;
}

void forgetPreparedPictures()
{
    prepared() = {};
}

} // namespace Skyvane
