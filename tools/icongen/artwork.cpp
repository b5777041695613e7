// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "artwork.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace icongen {
namespace {

// Letters used in the pixel art below.  Each carries its vgaPalette() index
// and its monoPalette() index: the 1-bit icon is drawn from the same grid,
// but button edges turn white there so each button stays one clean white
// box on the black title bar.
struct Ink
{
    int colour;
    int mono;
};

Ink ink(char c)
{
    switch (c) {
    case '.':
        return {kTransparent, kTransparent}; // outside the window
    case 'k':
        return {0, 0}; // black: outline, menu words, button glyphs
    case 'n':
        return {4, 0}; // navy: title bar
    case 's':
        return {7, 1}; // silver: frame, menu line, button faces
    case 'd':
        return {8, 0}; // grey: client edge, drop shadow
    case 'e':
        return {8, 1}; // grey: button shadow edges
    case 'w':
        return {15, 1}; // white: client area, caption text, highlights
    default:
        throw std::logic_error("unknown colour letter in pixel art");
    }
}

// 32 x 32: title bar with minimise / maximise / close, a menu line with four
// words, a sunken white client area and a one-pixel drop shadow.
constexpr std::string_view kArt32[] = {
    "................................",
    "................................",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    "kssssssssssssssssssssssssssssskd",
    "ksnnnnnnnnnnnnnnnnnnnnnnnnnnnskd",
    "ksnnnnnnnwwwwwewwwwwenwwwwwenskd",
    "ksnnnnnnnwssssewkkkkenwksskenskd",
    "ksnnnnnnnwssssewkkkkenwskksenskd",
    "ksnnwwwwnwssssewksskenwskksenskd",
    "ksnnnnnnnwkkksewkkkkenwksskenskd",
    "ksnnnnnnneeeeeeeeeeeeneeeeeenskd",
    "ksnnnnnnnnnnnnnnnnnnnnnnnnnnnskd",
    "kssssssssssssssssssssssssssssskd",
    "ksskkkskkkkskkkskkkksssssssssskd",
    "kssssssssssssssssssssssssssssskd",
    "ksdddddddddddddddddddddddddddskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kswwwwwwwwwwwwwwwwwwwwwwwwwwwskd",
    "kssssssssssssssssssssssssssssskd",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkd",
    ".ddddddddddddddddddddddddddddddd",
    "................................",
    "................................",
};

// 16 x 16: the same window with only maximise and close; there is no room
// for a grey frame, so the outline sits directly against the title bar.
constexpr std::string_view kArt16[] = {
    "................",
    "kkkkkkkkkkkkkkk.",
    "knnnnnnnnnnnnnkd",
    "knnnnnwwsnksknkd",
    "knwwwnwsensksnkd",
    "knnnnnseenksknkd",
    "knnnnnnnnnnnnnkd",
    "kskkskkkskkssskd",
    "kssssssssssssskd",
    "kwwwwwwwwwwwwwkd",
    "kwwwwwwwwwwwwwkd",
    "kwwwwwwwwwwwwwkd",
    "kwwwwwwwwwwwwwkd",
    "kwwwwwwwwwwwwwkd",
    "kkkkkkkkkkkkkkkd",
    ".ddddddddddddddd",
};

template <std::size_t N> IndexedArt parseArt(const std::string_view (&rows)[N], bool mono)
{
    IndexedArt art;
    art.size = static_cast<int>(N);
    art.pixels.reserve(N * N);
    for (const std::string_view row : rows) {
        if (row.size() != N)
            throw std::logic_error("pixel art row has the wrong width");
        for (const char c : row)
            art.pixels.push_back(mono ? ink(c).mono : ink(c).colour);
    }
    return art;
}

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Fills the w-pixel edges of r: top and left in `topLeft`, bottom and right in
// `bottomRight`, the way classic 3D frames and buttons are drawn.
void bevel(QPainter &p, const QRect &r, int w, const QColor &topLeft, const QColor &bottomRight)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), topLeft);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), topLeft);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), bottomRight);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), bottomRight);
}

// Pixel geometry for one output size.  The picture is laid out on a 256-unit
// grid and every edge is rounded to whole pixels, so rectangles stay sharp
// and only the glyphs, text bars and soft shadow need anti-aliasing.
struct Layout
{
    double scale;

    int at(double units) const { return static_cast<int>(std::lround(units * scale)); }
    int thick(double units) const { return std::max(1, at(units)); }
    QRect box(double left, double top, double right, double bottom) const
    {
        return QRect(QPoint(at(left), at(top)), QPoint(at(right) - 1, at(bottom) - 1));
    }
};

void paintShadow(QPainter &p, const Layout &l, const QRect &window, int size)
{
    if (size < 48) {
        // Small sizes copy the pixel art: a hard one-pixel shadow.
        p.fillRect(window.translated(1, 1), rgb(128, 128, 128));
        return;
    }
    // A soft shadow from nested translucent rectangles: darkest where they
    // all overlap, fading outwards, with no blur filter to depend on.
    const int spread = l.thick(8);
    const QRect base = window.translated(l.at(5), l.at(7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70 / (spread + 1)));
    for (int i = spread; i >= 0; --i) {
        p.drawRoundedRect(QRectF(base.adjusted(-i, -i, i, i)), i + 1.0, i + 1.0);
    }
}

enum class Glyph { Minimise, Maximise, Close };

// Caption button glyphs on whole pixels, so that even the 48
// and 64 pixel versions show clean black strokes rather than grey smudges.
void paintGlyph(QPainter &p, Glyph kind, const QRect &face, int pen)
{
    // One-pixel strokes get an odd-sized box so the cross has a centre pixel;
    // heavier strokes take half the face.
    const int shortest = std::min(face.width(), face.height());
    const int side = pen == 1 ? std::max(3, (shortest - 2) | 1) : std::max(3, shortest / 2);
    const QRect g(face.left() + (face.width() - side) / 2, face.top() + (face.height() - side) / 2,
        side, side);
    switch (kind) {
    case Glyph::Minimise: // a bar along the bottom
        p.fillRect(QRect(g.left(), g.bottom() - pen + 1, side * 3 / 4, pen), Qt::black);
        break;
    case Glyph::Maximise: // a box with a heavier top edge
        p.fillRect(QRect(g.left(), g.top(), side, 2 * pen), Qt::black);
        p.fillRect(QRect(g.left(), g.bottom() - pen + 1, side, pen), Qt::black);
        p.fillRect(QRect(g.left(), g.top(), pen, side), Qt::black);
        p.fillRect(QRect(g.right() - pen + 1, g.top(), pen, side), Qt::black);
        break;
    case Glyph::Close: { // a cross, pixel by pixel when thin, stroked when heavy
        if (pen == 1) {
            for (int i = 0; i < side; ++i) {
                p.fillRect(QRect(g.left() + i, g.top() + i, 1, 1), Qt::black);
                p.fillRect(QRect(g.right() - i, g.top() + i, 1, 1), Qt::black);
            }
            break;
        }
        const double inset = pen / 2.0;
        const QRectF c = QRectF(g).adjusted(inset, inset, -inset, -inset);
        p.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(c.topLeft(), c.bottomRight());
        p.drawLine(c.topRight(), c.bottomLeft());
        p.setPen(Qt::NoPen);
        break;
    }
    }
}

void paintButton(QPainter &p, const Layout &l, const QRect &r, Glyph kind, int size)
{
    const QColor silver = rgb(192, 192, 192);
    p.fillRect(r, silver);
    const int w = l.thick(2.5);
    bevel(p, r, w, Qt::white, Qt::black);
    if (size >= 64)
        bevel(p, r.adjusted(w, w, -w, -w), w, silver, rgb(128, 128, 128));
    if (r.height() >= 5)
        paintGlyph(p, kind, r.adjusted(w, w, -w, -w), l.thick(3.5));
}

// A bar standing in for a word of text: pill-shaped where there is room,
// whole pixels at small sizes where rounding would only blur it.
void paintWord(QPainter &p, const QRectF &r, const QColor &c, bool crisp)
{
    if (crisp) {
        const QPoint topLeft(
            static_cast<int>(std::lround(r.left())), static_cast<int>(std::lround(r.top())));
        const QPoint end(
            static_cast<int>(std::lround(r.right())), static_cast<int>(std::lround(r.bottom())));
        p.fillRect(
            QRect(topLeft,
                QSize(std::max(1, end.x() - topLeft.x()), std::max(1, end.y() - topLeft.y()))),
            c);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double radius = std::min(r.height(), r.width()) / 2.0;
    p.drawRoundedRect(r, radius, radius);
}

} // namespace

const Palette &vgaPalette()
{
    static const Palette palette = {
        qRgb(0, 0, 0),
        qRgb(128, 0, 0),
        qRgb(0, 128, 0),
        qRgb(128, 128, 0),
        qRgb(0, 0, 128),
        qRgb(128, 0, 128),
        qRgb(0, 128, 128),
        qRgb(192, 192, 192),
        qRgb(128, 128, 128),
        qRgb(255, 0, 0),
        qRgb(0, 255, 0),
        qRgb(255, 255, 0),
        qRgb(0, 0, 255),
        qRgb(255, 0, 255),
        qRgb(0, 255, 255),
        qRgb(255, 255, 255),
    };
    return palette;
}

const Palette &monoPalette()
{
    static const Palette palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    return palette;
}

IndexedArt pixelArt(int size, bool mono)
{
    if (size == 32)
        return parseArt(kArt32, mono);
    if (size == 16)
        return parseArt(kArt16, mono);
    throw std::invalid_argument("pixel art exists only at 16 and 32 pixels");
}

QImage toImage(const IndexedArt &art, const Palette &palette)
{
    QImage image(art.size, art.size, QImage::Format_ARGB32);
    for (int y = 0; y < art.size; ++y) {
        for (int x = 0; x < art.size; ++x) {
            const int index = art.at(x, y);
            image.setPixel(x, y,
                index == kTransparent ? qRgba(0, 0, 0, 0)
                                      : palette.at(static_cast<std::size_t>(index)));
        }
    }
    return image;
}

QImage paintedIcon(int size)
{
    if (size < 16)
        throw std::invalid_argument("icon sizes below 16 pixels are not drawn");
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const Layout l{size / 256.0};
    const QColor silver = rgb(192, 192, 192);
    const QColor grey = rgb(128, 128, 128);

    const bool small = size < 48;
    const QRect window = l.box(8, 20, 240, 226);
    paintShadow(p, l, window, size);

    // Frame: black outline, raised bevel, silver body.
    const int outline = l.thick(3);
    p.fillRect(window, Qt::black);
    const QRect raised = window.adjusted(outline, outline, -outline, -outline);
    p.fillRect(raised, silver);
    if (!small)
        bevel(p, raised, l.thick(3), Qt::white, grey);

    const int frame = l.thick(13);
    const QRect inner = window.adjusted(frame, frame, -frame, -frame);

    // Title bar: the navy-to-blue gradient of later classic desktops where
    // there are enough pixels for it to show.
    const QRect title(inner.left(), inner.top(), inner.width(), std::max(4, l.at(50)));
    if (small) {
        p.fillRect(title, rgb(0, 0, 128));
    } else {
        QLinearGradient gradient(title.topLeft(), title.topRight());
        gradient.setColorAt(0.0, rgb(0, 0, 128));
        gradient.setColorAt(1.0, rgb(16, 132, 208));
        p.fillRect(title, gradient);
    }

    // Caption buttons, right-aligned: minimise and maximise side by side,
    // then a gap and close.
    const int margin = l.thick(7);
    const int buttonHeight = title.height() - 2 * margin;
    const int buttonWidth = static_cast<int>(std::lround(buttonHeight * 1.15));
    const int gap = l.thick(5);
    const int top = title.top() + margin;
    const int closeLeft = title.right() + 1 - margin - buttonWidth;
    const int maxLeft = closeLeft - gap - buttonWidth;
    const int minLeft = maxLeft - buttonWidth;
    paintButton(p, l, QRect(minLeft, top, buttonWidth, buttonHeight), Glyph::Minimise, size);
    paintButton(p, l, QRect(maxLeft, top, buttonWidth, buttonHeight), Glyph::Maximise, size);
    paintButton(p, l, QRect(closeLeft, top, buttonWidth, buttonHeight), Glyph::Close, size);

    // Caption text: one white word, as long as the space left of the buttons
    // allows.
    const double textHeight = std::max(1.0, 9.0 * l.scale);
    const double textTop = title.top() + (title.height() - textHeight) / 2.0;
    const double textLeft = title.left() + 2.0 * margin;
    const double textWidth = std::min(70.0 * l.scale, minLeft - 2.0 * margin - textLeft);
    paintWord(p, QRectF(textLeft, textTop, textWidth, textHeight), Qt::white, small);

    // Menu line: four dark words on the silver frame colour.
    const QRect menu(inner.left(), title.bottom() + 1, inner.width(), l.thick(30));
    const double wordHeight = std::max(1.0, 8.0 * l.scale);
    const double wordTop = menu.top() + (menu.height() - wordHeight) / 2.0;
    double x = menu.left() + 8 * l.scale;
    for (const double width : {26.0, 34.0, 26.0, 34.0}) {
        paintWord(p, QRectF(x, wordTop, width * l.scale, wordHeight), Qt::black, small);
        x += (width + 14.0) * l.scale;
    }

    // Client area, sunk into the frame.
    const QRect client(QPoint(inner.left(), menu.bottom() + 1), inner.bottomRight());
    const int sunk = l.thick(3);
    if (small) {
        p.fillRect(QRect(client.left(), client.top(), client.width(), 1), grey);
        p.fillRect(client.adjusted(0, 1, 0, 0), Qt::white);
    } else {
        bevel(p, client, sunk, grey, Qt::white);
        bevel(p, client.adjusted(sunk, sunk, -sunk, -sunk), sunk, Qt::black, silver);
        p.fillRect(client.adjusted(2 * sunk, 2 * sunk, -2 * sunk, -2 * sunk), Qt::white);
    }

    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage iconImage(int size)
{
    if (size == 16 || size == 32)
        return toImage(pixelArt(size), vgaPalette());
    return paintedIcon(size);
}

} // namespace icongen
