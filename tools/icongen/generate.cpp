// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "generate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace icongen {
namespace {

QString ensureParent(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder for %1").arg(path);
    return {};
}

QString writePng(const QImage &image, const QString &path)
{
    if (QString error = ensureParent(path); !error.isEmpty())
        return error;
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        return QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
    return {};
}

} // namespace

std::vector<IcoEntry> icoEntries()
{
    return {
        {pixelArt(32, true), monoPalette(), 1},
        {pixelArt(32), vgaPalette(), 4},
        {pixelArt(16), vgaPalette(), 4},
    };
}

QString icoPath()
{
    return QStringLiteral("skyvane.ico");
}

QString windowIconPath()
{
    return QStringLiteral("skyvane.png");
}

QString hicolorPath(int size)
{
    return QStringLiteral("hicolor/%1x%1/apps/skyvane.png").arg(size);
}

QString writeAll(const QString &outDir)
{
    const QDir dir(outDir);

    const QString ico = dir.filePath(icoPath());
    if (QString error = ensureParent(ico); !error.isEmpty())
        return error;
    QFile file(ico);
    const QByteArray bytes = encodeIco(icoEntries());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write %1: %2").arg(ico, file.errorString());
    file.close();

    for (const int size : kHicolorSizes) {
        if (QString error = writePng(iconImage(size), dir.filePath(hicolorPath(size)));
            !error.isEmpty())
            return error;
    }
    return writePng(iconImage(256), dir.filePath(windowIconPath()));
}

} // namespace icongen
