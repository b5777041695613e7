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
// A picture decoded ahead by preparePicture at this same size is handed over instead.
QPixmap decodePicture(const QString &resource, QSize size, qreal devicePixelRatio);

// Decodes a picture ahead of its first use and keeps it until decodePicture asks for it
// at the same size, which then takes it: each picture is held once, by the page that
// shows it. Does nothing for a picture that decodePicture has already been asked for.
void preparePicture(const QString &resource, QSize size, qreal devicePixelRatio);

// How many times a picture has been decoded in this process, for the tests: a picture
// handed over from preparePicture to decodePicture is decoded only once.
int picturesDecoded();

// Drops the pictures prepared and not taken, and forgets which ones decodePicture was asked
// for: the windows that showed them are gone.
void forgetPreparedPictures();

} // namespace Skyvane
