// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "evenlineslayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace Skyvane {

void EvenLinesLayout::measure() const
{
    const QFont font = document()->defaultFont();
    if (m_measured && font == m_measuredFont)
        return;
    // A line of the font's own glyphs, as high as the font's ascent and descent: a Windows
    // text box spaces its lines so, with no leading. Nor do Calibri and Debian 13's Carlito
    // have any; Debian 12's older Carlito gives 22 % of its size as leading, which would
    // set the same text a fifth looser there.
    QTextLayout probe(QStringLiteral("x"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(false);
    line.setLineWidth(1000);
    probe.endLayout();
    m_lineHeight = line.height();
    m_baseline = line.ascent();
    m_measuredFont = font;
    m_measured = true;
}

qreal EvenLinesLayout::lineHeight() const
{
    measure();
    return m_lineHeight;
}

qreal EvenLinesLayout::baseline() const
{
    measure();
    return m_baseline;
}

QRectF EvenLinesLayout::blockBoundingRect(const QTextBlock &block) const
{
    // Lays the block out first where it is not laid out yet.
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout *layout = block.layout();
    const int lines = layout->lineCount();
    if (!block.isVisible() || lines == 0)
        return rect;
    measure();
    // The base layout stacks the lines by their own heights: a line is off the grid
    // exactly when the last one is, so a block already on it costs one comparison.
    const auto onGrid = [this](const QTextLine &line, int i) {
        return m_lineHeight * i + m_baseline - line.ascent();
    };
    QTextLine last = layout->lineAt(lines - 1);
    if (last.y() != onGrid(last, lines - 1)) {
        for (int i = 0; i < lines; ++i) {
            QTextLine line = layout->lineAt(i);
            line.setPosition(QPointF(line.x(), onGrid(line, i)));
        }
    }
    const qreal margin = block.next().isValid() ? 0 : document()->documentMargin();
    rect.setHeight(m_lineHeight * lines + margin);
    return rect;
}

} // namespace Skyvane
