// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// picturegen: renders the ten body pictures of Velbrook Skyvane.
//
// Usage: picturegen OUTDIR [name ...]
// Writes sun.jpg .. pluto.jpg into OUTDIR (or only the named ones). The
// output is deterministic: every run produces the same bytes.

#include "renderers.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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
    PictureGen::Canvas (*render)(int, int);
};

// The page layout expects exactly these sizes and codings.
const Picture Pictures[] = {
    {"sun", 767, 767, false, true, 88, PictureGen::renderSun},
    {"mercury", 421, 720, true, false, 88, PictureGen::renderMercury},
    {"venus", 500, 536, false, false, 88, PictureGen::renderVenus},
    {"earth", 533, 533, false, false, 88, PictureGen::renderEarth},
    {"mars", 1552, 1552, false, false, 85, PictureGen::renderMars},
    {"jupiter", 758, 858, false, false, 88, PictureGen::renderJupiter},
    {"saturn", 617, 480, false, false, 88, PictureGen::renderSaturn},
    {"uranus", 943, 540, false, false, 88, PictureGen::renderUranus},
    {"neptune", 650, 650, false, false, 88, PictureGen::renderNeptune},
    {"pluto", 950, 494, false, false, 88, PictureGen::renderPluto},
};

bool writeJpeg(const Picture &pic, const QString &path)
{
    const QImage image = pic.render(pic.width, pic.height).toImage(pic.grey);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(pic.quality);
    writer.setOptimizedWrite(true);
    writer.setProgressiveScanWrite(pic.progressive);
    if (!writer.write(image)) {
        std::fprintf(stderr, "picturegen: cannot write %s: %s\n", qPrintable(path),
            qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The JPEG writer is a Qt image-format plugin; a core application object
    // sets up the plugin search paths.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: picturegen OUTDIR [name ...]\n");
        return 2;
    }
    const QDir outDir(args.at(1));
    if (!outDir.exists() && !QDir().mkpath(outDir.path())) {
        std::fprintf(stderr, "picturegen: cannot create %s\n", qPrintable(outDir.path()));
        return 1;
    }
    const QStringList only = args.mid(2);

    int failures = 0;
    for (const Picture &pic : Pictures) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(pic.name))) {
            continue;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const QString path = outDir.filePath(QString::fromLatin1(pic.name) + ".jpg");
        if (!writeJpeg(pic, path)) {
            ++failures;
            continue;
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - t0)
                            .count();
        std::printf("%-8s %4dx%-4d %5lld ms  %s\n", pic.name, pic.width, pic.height,
            static_cast<long long>(ms), qPrintable(path));
    }
    return failures == 0 ? 0 : 1;
}
