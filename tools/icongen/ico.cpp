// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "ico.h"

#include <cstdint>
#include <stdexcept>

namespace icongen {
namespace {

// ICO and DIB fields are little-endian regardless of the host.
void put16(QByteArray &out, unsigned value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void put32(QByteArray &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// DIB rows are padded to a multiple of four bytes.
int rowBytes(int width, int bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Packs one row of values, most significant bits first, into a padded row.
QByteArray packRow(const std::vector<int> &values, int bitsPerPixel)
{
    const int width = static_cast<int>(values.size());
    QByteArray row(rowBytes(width, bitsPerPixel), '\0');
    const int perByte = 8 / bitsPerPixel;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - bitsPerPixel * (x % perByte + 1);
        row[x / perByte] = static_cast<char>(row[x / perByte] | (values[x] << shift));
    }
    return row;
}

QByteArray encodeDib(const IcoEntry &e)
{
    const int n = e.art.size;
    const int bpp = e.bitsPerPixel;
    const auto xorSize = static_cast<std::uint32_t>(rowBytes(n, bpp) * n);
    const auto andSize = static_cast<std::uint32_t>(rowBytes(n, 1) * n);

    QByteArray dib;
    put32(dib, 40); // biSize: BITMAPINFOHEADER
    put32(dib, static_cast<std::uint32_t>(n));
    put32(dib, static_cast<std::uint32_t>(2 * n)); // XOR and AND bitmaps stacked
    put16(dib, 1);                                 // biPlanes
    put16(dib, static_cast<unsigned>(bpp));
    put32(dib, 0);                                            // biCompression: BI_RGB
    put32(dib, xorSize + andSize);                            // biSizeImage
    put32(dib, 0);                                            // biXPelsPerMeter
    put32(dib, 0);                                            // biYPelsPerMeter
    put32(dib, static_cast<std::uint32_t>(e.palette.size())); // biClrUsed
    put32(dib, 0);                                            // biClrImportant

    for (const QRgb c : e.palette) { // RGBQUAD is blue, green, red, reserved
        dib.append(static_cast<char>(qBlue(c)));
        dib.append(static_cast<char>(qGreen(c)));
        dib.append(static_cast<char>(qRed(c)));
        dib.append('\0');
    }

    // Bottom-up rows.  Transparent pixels are index 0 in the XOR bitmap and 1
    // in the AND mask, which Windows shows as "screen unchanged".
    QByteArray xorBits;
    QByteArray andBits;
    std::vector<int> colours(static_cast<std::size_t>(n));
    std::vector<int> mask(static_cast<std::size_t>(n));
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; ++x) {
            const int index = e.art.at(x, y);
            const bool clear = index == kTransparent;
            colours[static_cast<std::size_t>(x)] = clear ? 0 : index;
            mask[static_cast<std::size_t>(x)] = clear ? 1 : 0;
        }
        xorBits += packRow(colours, bpp);
        andBits += packRow(mask, 1);
    }
    return dib + xorBits + andBits;
}

void validate(const IcoEntry &e)
{
    if (e.bitsPerPixel != 1 && e.bitsPerPixel != 4)
        throw std::invalid_argument("ICO images here are 1 or 4 bits per pixel");
    if (e.palette.size() != (1u << e.bitsPerPixel))
        throw std::invalid_argument("palette size does not match the bit depth");
    if (e.art.size < 1 || e.art.size > 256
        || e.art.pixels.size() != static_cast<std::size_t>(e.art.size * e.art.size))
        throw std::invalid_argument("ICO image has a bad size");
    for (const int index : e.art.pixels) {
        if (index != kTransparent && (index < 0 || index >= static_cast<int>(e.palette.size())))
            throw std::invalid_argument("pixel index outside the palette");
    }
}

} // namespace

QByteArray encodeIco(const std::vector<IcoEntry> &entries)
{
    std::vector<QByteArray> dibs;
    for (const IcoEntry &e : entries) {
        validate(e);
        dibs.push_back(encodeDib(e));
    }

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // type: icon
    put16(out, static_cast<unsigned>(entries.size()));

    auto offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IcoEntry &e = entries[i];
        const auto side = static_cast<char>(e.art.size == 256 ? 0 : e.art.size);
        out.append(side);                                // bWidth (0 means 256)
        out.append(side);                                // bHeight
        out.append(static_cast<char>(e.palette.size())); // bColorCount
        out.append('\0');                                // bReserved
        put16(out, 1);                                   // wPlanes
        put16(out, static_cast<unsigned>(e.bitsPerPixel));
        put32(out, static_cast<std::uint32_t>(dibs[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(dibs[i].size());
    }
    for (const QByteArray &dib : dibs)
        out += dib;
    return out;
}

} // namespace icongen
