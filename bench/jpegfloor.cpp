// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "jpegfloor.h"

#include <QtMath>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace Bench {

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

extern "C" void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

// Runs `body` on a decompressor reading `data`, with its header read.
template <typename Body> void withDecompressor(QByteArrayView data, Body body)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::fputs("bench: libjpeg could not decode a picture\n", stderr);
        std::_Exit(3);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
        static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    body(info);
    jpeg_destroy_decompress(&info);
}

} // namespace

int reducedEighths(QSize image, QSize box)
{
    if (box.isEmpty() || image.isEmpty())
        return 8;
    const double f
        = qMin(double(image.width()) / box.width(), double(image.height()) / box.height());
    return qBound(1, qCeil(8 / f), 8);
}

QSize libjpegSize(QByteArrayView data)
{
    QSize size;
    withDecompressor(data, [&size](jpeg_decompress_struct &info) {
        size = QSize(int(info.image_width), int(info.image_height));
    });
    return size;
}

QImage libjpegDecode(QByteArrayView data, int eighths)
{
    QImage image;
    withDecompressor(data, [&image, eighths](jpeg_decompress_struct &info) {
        info.scale_num = unsigned(eighths);
        info.scale_denom = 8;
        info.out_color_space = JCS_EXT_BGRA; // QImage::Format_RGB32 on little-endian
        jpeg_start_decompress(&info);
        image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = image.scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    });
    return image;
}

} // namespace Bench
