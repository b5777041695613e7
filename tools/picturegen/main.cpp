// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// picturegen: makes the ten body pictures of Velbrook Skyvane from the source images in
// assets/pictures/sources.
//
// Usage: picturegen SOURCEDIR OUTDIR [name ...]
// Writes sun.jpg .. pluto.jpg into OUTDIR (or only the named ones). The output is
// deterministic: the same sources give the same bytes.

#include "pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>

#include <cstdio>

namespace PictureGen = Skyvane::PictureGen;

namespace {

struct Picture
{
    const char *name;
    int width;
    int height;
    bool grey;        // one-component JPEG
    bool progressive; // progressive instead of baseline coding
    int quality;
    PictureGen::Canvas (*compose)(const PictureGen::Sources &, int, int);
};

// The page layout expects exactly these sizes and codings.
const Picture Pictures[] = {
    {"sun", 767, 767, false, true, 88, PictureGen::composeSun},
    {"mercury", 421, 720, true, false, 88, PictureGen::composeMercury},
    {"venus", 500, 536, false, false, 88, PictureGen::composeVenus},
    {"earth", 533, 533, false, false, 88, PictureGen::composeEarth},
    {"mars", 1552, 1552, false, false, 85, PictureGen::composeMars},
    {"jupiter", 758, 858, false, false, 88, PictureGen::composeJupiter},
    {"saturn", 617, 480, false, false, 88, PictureGen::composeSaturn},
    {"uranus", 943, 540, false, false, 88, PictureGen::composeUranus},
    {"neptune", 650, 650, false, false, 88, PictureGen::composeNeptune},
    {"pluto", 950, 494, false, false, 88, PictureGen::composePluto},
};

void write(const Picture &pic, const QImage &image, const QString &path)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(pic.quality);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(pic.progressive);
    if (!writer.write(image)) {
        throw PictureGen::FileError(path, writer.errorString());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The image plugins (JPEG, WebP) need a core application object for their search paths.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: picturegen SOURCEDIR OUTDIR [name ...]\n");
        return 2;
    }
    const QDir outDir(args.at(2));
    if (!outDir.exists() && !QDir().mkpath(outDir.path())) {
        std::fprintf(
            stderr, "picturegen: %s: cannot create the folder\n", qPrintable(outDir.path()));
        return 1;
    }
    const QStringList only = args.mid(3);
    try {
        const PictureGen::Sources sources(args.at(1));
        for (const Picture &pic : Pictures) {
            const QString name = QString::fromLatin1(pic.name);
            if (!only.isEmpty() && !only.contains(name)) {
                continue;
            }
            const QString path = outDir.filePath(name + QStringLiteral(".jpg"));
            write(pic, pic.compose(sources, pic.width, pic.height).toImage(pic.grey), path);
            std::printf("%-8s %4dx%-4d %s\n", pic.name, pic.width, pic.height, qPrintable(path));
        }
    } catch (const PictureGen::FileError &e) {
        std::fprintf(stderr, "picturegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
