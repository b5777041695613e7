// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Checks icongen's output the way its consumers see it: the ICO directory
// and DIB headers byte by byte, Qt's own ICO reader decoding every image back
// to the art it came from, and the PNG set written twice being identical.

#include "generate.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const std::string &what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    }
}

unsigned get16(const QByteArray &b, qsizetype at)
{
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

unsigned get32(const QByteArray &b, qsizetype at)
{
    return get16(b, at) | get16(b, at + 2) << 16;
}

struct Expected
{
    int size;
    unsigned colours;
    unsigned bits;
};

// The file layout Windows and the resource compiler rely on.
void checkIcoLayout(const QByteArray &ico)
{
    constexpr Expected table[] = {{32, 2, 1}, {32, 16, 4}, {16, 16, 4}};
    check(ico.size() > 6 + 3 * 16, "ICO is long enough for its directory");
    if (ico.size() <= 6 + 3 * 16)
        return;
    check(get16(ico, 0) == 0 && get16(ico, 2) == 1 && get16(ico, 4) == 3,
        "ICONDIR: reserved 0, type 1, three images");

    qsizetype expectedOffset = 6 + 3 * 16;
    for (int i = 0; i < 3; ++i) {
        const Expected &e = table[i];
        const qsizetype d = 6 + 16 * i;
        const std::string name = "entry " + std::to_string(i) + ": ";
        const auto side = static_cast<unsigned char>(ico[d]);
        check(side == e.size && static_cast<unsigned char>(ico[d + 1]) == e.size,
            name + "width and height");
        check(static_cast<unsigned char>(ico[d + 2]) == e.colours && ico[d + 3] == 0,
            name + "bColorCount and bReserved");
        check(get16(ico, d + 4) == 1 && get16(ico, d + 6) == e.bits, name + "planes and depth");

        const qsizetype offset = get32(ico, d + 12);
        const qsizetype length = get32(ico, d + 8);
        check(offset == expectedOffset, name + "images follow each other without gaps");
        expectedOffset = offset + length;
        if (offset + 40 > ico.size())
            continue;

        const auto rowBytes = [](int w, unsigned bpp) { return (w * int(bpp) + 31) / 32 * 4; };
        const qsizetype pixels = (rowBytes(e.size, e.bits) + rowBytes(e.size, 1)) * e.size;
        check(get32(ico, offset) == 40 && get32(ico, offset + 4) == unsigned(e.size)
                && get32(ico, offset + 8) == unsigned(2 * e.size),
            name + "BITMAPINFOHEADER with doubled height");
        check(get16(ico, offset + 14) == e.bits && get32(ico, offset + 16) == 0,
            name + "DIB depth, uncompressed");
        check(length == 40 + 4 * qsizetype(e.colours) + pixels,
            name + "header + palette + XOR + AND fill the entry");
    }
    check(expectedOffset == ico.size(), "last image ends at the end of the file");
}

// Qt must decode each entry to exactly the art it was made from, which also
// proves row order, bit packing, palette order and the AND mask.
void checkIcoDecodes(const QByteArray &ico)
{
    QByteArray copy = ico;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    check(reader.imageCount() == 3, "Qt sees three images in the ICO");

    const std::vector<icongen::IcoEntry> entries = icongen::icoEntries();
    for (int i = 0; i < 3 && reader.jumpToImage(i); ++i) {
        const icongen::IcoEntry &e = entries[static_cast<std::size_t>(i)];
        const QImage got = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage want = icongen::toImage(e.art, e.palette);
        bool same = got.size() == want.size();
        for (int y = 0; same && y < want.height(); ++y) {
            for (int x = 0; same && x < want.width(); ++x) {
                const QRgb a = got.pixel(x, y);
                const QRgb b = want.pixel(x, y);
                same = qAlpha(b) == 0 ? qAlpha(a) == 0 : a == b;
            }
        }
        check(same, "Qt decodes ICO image " + std::to_string(i) + " to its source art");
    }
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void checkWrittenFiles()
{
    QTemporaryDir first;
    QTemporaryDir second;
    check(icongen::writeAll(first.path()).isEmpty() && icongen::writeAll(second.path()).isEmpty(),
        "writeAll succeeds");

    QStringList files = {icongen::icoPath(), icongen::windowIconPath()};
    for (const int size : icongen::kHicolorSizes)
        files << icongen::hicolorPath(size);
    for (const QString &file : files) {
        const QByteArray a = readFile(QDir(first.path()).filePath(file));
        check(!a.isEmpty() && a == readFile(QDir(second.path()).filePath(file)),
            file.toStdString() + " is written and identical on a second run");
    }

    for (const int size : icongen::kHicolorSizes) {
        const QImage png(QDir(first.path()).filePath(icongen::hicolorPath(size)));
        const std::string name = std::to_string(size) + " px PNG: ";
        check(png.size() == QSize(size, size) && png.hasAlphaChannel(), name + "size and alpha");
        // Transparent outside the window, white inside the client area.
        check(qAlpha(png.pixel(0, 0)) == 0, name + "corner is transparent");
        check(png.pixel(size / 2, size * 7 / 10) == qRgb(255, 255, 255), name + "client is white");
    }
    check(QImage(QDir(first.path()).filePath(icongen::windowIconPath())).size() == QSize(256, 256),
        "window icon is 256 px");
}

} // namespace

int main()
{
    const QByteArray ico = icongen::encodeIco(icongen::icoEntries());
    checkIcoLayout(ico);
    checkIcoDecodes(ico);
    checkWrittenFiles();
    std::printf("icongen_test: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
