// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "lookcheck.h"

#include "screens/windowbuilder.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace Skyvane {

namespace {

using namespace Qt::StringLiterals;

// The widget alone, without its controls or background, as drawn on a screen of the
// window's density.
QImage drawn(QWidget *widget)
{
    const qreal dpr = widget->devicePixelRatioF();
    QImage image(widget->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The device pixels where the caption's glyphs are: those that change when the title is a
// blank (which keeps the border where it is, and narrows the gap in it).
QRect captionInk(QGroupBox *frame)
{
    const QImage with = drawn(frame);
    const QString title = frame->title();
    frame->setTitle(u" "_s);
    const QImage without = drawn(frame);
    frame->setTitle(title);
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (qAlpha(with.pixel(x, y)) != 0 && with.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Whether the letter, drawn alone in the frame's font on a screen of its density, leaves
// any ink.
bool leavesInk(const QWidget *frame, QChar letter)
{
    const qreal dpr = frame->devicePixelRatioF();
    const QFontMetrics metrics(frame->font());
    QImage image(QSize(2 * metrics.height(), 2 * metrics.height()) * dpr,
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(frame->font());
    painter.setPen(Qt::black);
    painter.drawText(QPoint(metrics.height() / 2, metrics.ascent()), QString(letter));
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

QString describe(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QStringList captionProblems(QWidget *window)
{
    QStringList problems;
    for (QGroupBox *frame : window->findChildren<QGroupBox *>()) {
        const QString name = frame->objectName();
        const qreal dpr = frame->devicePixelRatioF();
        const QRect ink = captionInk(frame);
        if (ink.isEmpty()) {
            problems << name + u": no caption is drawn"_s;
            continue;
        }
        // In device pixels, the whole pixels that the caption's place covers.
        const QRectF placeF = QRectF(captionRect(frame));
        const QRect place(QPoint(qFloor(placeF.left() * dpr), qFloor(placeF.top() * dpr)),
            QPoint(qCeil(placeF.right() * dpr) - 1, qCeil(placeF.bottom() * dpr) - 1));
        // Every letter leaves ink. Qt's Windows font engine under Wine drew the capital I
        // of an 11-pixel caption without antialiasing as nothing ("nstructions").
        QString empty;
        for (const QChar letter : frame->title()) {
            if (!letter.isSpace() && !empty.contains(letter) && !leavesInk(frame, letter))
                empty += letter;
        }
        if (!empty.isEmpty())
            problems << u"%1: these letters of the caption are drawn empty: %2"_s.arg(name, empty);
        if (!place.contains(ink)) {
            problems << u"%1: the caption is drawn at %2, beyond its place %3"_s.arg(
                name, describe(ink), describe(place));
        }
        const int border
            = frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, frame);
        if (!frame->rect().adjusted(border, 0, -border, 0).contains(captionRect(frame))) {
            problems << u"%1: the caption (%2) does not fit the frame, %3 pixels wide"_s
                            .arg(name, describe(captionRect(frame)))
                            .arg(frame->width());
        }
        // Nothing else may reach into it: what lies over the caption paints over it, and a
        // frame lets what lies beneath it show through.
        const QRect glyphs = QRectF(QRectF(ink).topLeft() / dpr, QRectF(ink).size() / dpr)
                                 .toAlignedRect()
                                 .translated(frame->mapTo(window, QPoint()));
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            if (w == frame || w->isWindow() || w->isAncestorOf(frame) || !w->isVisibleTo(window))
                continue;
            QRegion area = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
            area.translate(w->mapTo(window, QPoint()));
            if (area.intersects(glyphs))
                problems << u"%1: %2 reaches into its caption"_s.arg(name, w->objectName());
        }
    }
    return problems;
}

} // namespace Skyvane
