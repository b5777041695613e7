// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "tightlabel.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace Skyvane {

namespace {

// Lays the text out in lines of the given width, each as high as the font (no leading);
// returns the height of all lines.
qreal layOut(QTextLayout &layout, const QString &text, const QFont &font, int width)
{
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    layout.setText(lines);
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

int TightLabel::heightForWidth(int width) const
{
    QTextLayout layout;
    return qCeil(layOut(layout, text(), font(), width));
}

void TightLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout;
    layOut(layout, text(), font(), width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(0, 0));
}

} // namespace Skyvane
