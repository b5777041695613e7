// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "tightlabel.h"

#include "look.h"

#include <QEvent>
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

void TightLabel::setFixedColour(const QColor &colour)
{
    m_fixedColour = colour;
    applyFixedColour();
}

void TightLabel::changeEvent(QEvent *event)
{
    // A new window colour (a dark scheme chosen while the program runs) comes here too: the
    // label's own palette keeps only the text colour that was set on it.
    if (event->type() == QEvent::PaletteChange)
        applyFixedColour();
    QLabel::changeEvent(event);
}

void TightLabel::applyFixedColour()
{
    if (!m_fixedColour)
        return;
    const QColor drawn = readableColour(*m_fixedColour, palette().color(QPalette::Window));
    QPalette changed = palette();
    if (changed.isBrushSet(QPalette::Active, QPalette::WindowText)
        && changed.color(QPalette::WindowText) == drawn)
        return; // as it was set: the change of palette this causes ends here
    changed.setColor(QPalette::WindowText, drawn);
    setPalette(changed);
}

} // namespace Skyvane
