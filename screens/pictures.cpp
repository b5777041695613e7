// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "pictures.h"

#include <QImageReader>
#include <QtDebug>

namespace Skyvane {

QPixmap decodePicture(const QString &resource, QSize size, qreal devicePixelRatio)
{
    const QSize device = (QSizeF(size) * devicePixelRatio).toSize();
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
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace Skyvane
