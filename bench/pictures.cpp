// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Pictures: each page's picture decoded to its box the program's way (decodePicture)
// against two floors, interleaved repetition by repetition:
//   program  decodePicture(resource, box, 1.0)
//   full     the whole picture decoded by QImageReader, then QImage::scaled to the box
//            (smooth) and made a pixmap: what decoding without a reduced size costs
//   libjpeg  libjpeg's own reduced decode, to the reduction Qt's reader asks for
// and, to show where the rest goes, libjpeg's reduced decode followed by the smooth scale
// to the exact box ("libjpeg+scale").
//
// usage: skyvane_bench_pictures REPS [NAME] (NAME, e.g. sun: that picture only)
//        skyvane_bench_pictures --once METHOD: each picture decoded once by one method
//        (program, libjpeg, libjpeg+scale or none), nothing else: for counting
//        instructions under callgrind, where whole runs are compared so that the work
//        that QImage's smooth scaling hands to Qt's thread pool is counted too

#include "common.h"
#include "floors.h"
#include "jpegfloor.h"

#include "screens/bodies.h"
#include "screens/pictures.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QResource>

using namespace Skyvane;

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    if (argc != 2 && argc != 3)
        Bench::die("usage: skyvane_bench_pictures REPS [NAME] | --once METHOD");
    if (qstrcmp(argv[1], "--once") == 0) {
        const QByteArray method = argc == 3 ? argv[2] : "";
        // The JPEG reader's plugin is loaded in every run, decoded or not.
        QImageReader(Bench::pictureResource(WindowId::Form2)).size();
        for (int body = 0; body < int(Bodies.size()); ++body) {
            const QString resource = Bench::pictureResource(pageOf(body));
            const QSize box = Bench::pictureBoxSize(pageOf(body));
            const QByteArray data = QResource(resource).uncompressedData();
            const int eighths = Bench::reducedEighths(Bench::libjpegSize(data), box);
            bool decoded = true;
            if (method == "program")
                decoded = !decodePicture(resource, box, 1.0).isNull();
            else if (method == "libjpeg")
                decoded = !Bench::libjpegDecode(data, eighths).isNull();
            else if (method == "libjpeg+scale")
                decoded = !Bench::libjpegDecode(data, eighths)
                               .scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .isNull();
            else if (method != "none")
                Bench::die("the method is program, libjpeg, libjpeg+scale or none");
            if (!decoded)
                Bench::die("a picture was not decoded");
        }
        return 0;
    }
    const int reps = atoi(argv[1]);
    const QString only = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();

    for (int body = 0; body < int(Bodies.size()); ++body) {
        const QString resource = Bench::pictureResource(pageOf(body));
        if (!only.isEmpty() && !resource.endsWith(u'/' + only + QStringLiteral(".jpg")))
            continue;
        const QSize box = Bench::pictureBoxSize(pageOf(body));
        const QByteArray data = QResource(resource).uncompressedData();
        const QSize size = Bench::libjpegSize(data);
        const int eighths = Bench::reducedEighths(size, box);
        const std::string name = resource.toStdString();
        qint64 faults = 0;
        const auto put = [&](const char *method, std::pair<qint64, qint64> wallAndCpu) {
            Bench::record({{"case", "picture"}, {"picture", name}, {"method", method}},
                {{"width", size.width()}, {"height", size.height()}, {"box_width", box.width()},
                    {"box_height", box.height()}, {"eighths", eighths}, {"ns", wallAndCpu.first},
                    {"cpu_ns", wallAndCpu.second}, {"faults", Bench::minorFaults() - faults}});
        };

        // Once untimed, so that the reader's plugin is loaded before any figure.
        if (decodePicture(resource, box, 1.0).size() != box)
            Bench::die("decodePicture did not deliver the box's size");

        Bench::Stopwatch watch;
        for (int r = 0; r < reps; ++r) {
            faults = Bench::minorFaults();
            watch = Bench::Stopwatch();
            {
                const QPixmap pixmap = decodePicture(resource, box, 1.0);
                put("program", watch.elapsed());
            }
            faults = Bench::minorFaults();
            watch = Bench::Stopwatch();
            {
                QImageReader reader(resource);
                const QPixmap pixmap = QPixmap::fromImage(
                    reader.read().scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                put("full", watch.elapsed());
            }
            faults = Bench::minorFaults();
            watch = Bench::Stopwatch();
            {
                const QImage image = Bench::libjpegDecode(data, eighths);
                put("libjpeg", watch.elapsed());
            }
            faults = Bench::minorFaults();
            watch = Bench::Stopwatch();
            {
                const QImage image
                    = Bench::libjpegDecode(data, eighths)
                          .scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                put("libjpeg+scale", watch.elapsed());
            }
        }
    }
    return 0;
}
