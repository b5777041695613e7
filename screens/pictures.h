// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace Skyvane {

// Decodes a compiled-in picture straight to the size at which it is drawn: `size` in
// device-independent pixels, times the device pixel ratio, so it stays sharp on high-DPI
// screens. The JPEG decoder scales down while it decodes, so a large picture is never
// held at full size. Width and height are scaled independently. A null pixmap when the
// picture cannot be decoded, which the tests rule out for every shipped picture.
QPixmap decodePicture(const QString &resource, QSize size, qreal devicePixelRatio);

} // namespace Skyvane
