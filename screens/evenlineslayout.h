// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QPlainTextDocumentLayout>

namespace Skyvane {

// The text box's layout, with every line as high as a line of the box's own font (its
// ascent and descent, without leading, as a Windows text box has it). A glyph
// that the font lacks comes from a fallback font; when that font is taller, Qt makes the
// line (and the rest of its paragraph) taller too, and QPlainTextEdit has no fixed line
// height. Here each line's baseline is put back on the grid of the box's font and each
// paragraph takes its number of lines times that height: a taller glyph may reach into
// the line above, but the lines stay evenly spaced, whatever the file holds.
//
// It leans on how QPlainTextEdit works inside, as of Qt 6.4:
// - QPlainTextDocumentLayout::blockBoundingRect() lays a block out when it has no lines
//   yet, and QPlainTextEdit asks it for every block's height (blockBoundingGeometry) to
//   scroll, to size the scroll bar and to find the blocks it paints;
// - QPlainTextEdit paints a block with QTextLayout::draw() at the line positions the
//   block's QTextLayout holds, so moving the lines here moves what is drawn;
// - when the base layout lays a block out again (an edit, a new width, a new font), it or
//   the box asks blockBoundingRect() for the block before drawing it, which puts the new
//   lines back on the grid;
// - the document's default font is the box's font (the builder sets it when it gives the
//   box this layout's document).
class EvenLinesLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // The height of every line, and the distance from a line's top to its baseline.
    qreal lineHeight() const;
    qreal baseline() const;

private:
    void measure() const;

    mutable QFont m_measuredFont;
    mutable bool m_measured = false;
    mutable qreal m_lineHeight = 0;
    mutable qreal m_baseline = 0;
};

} // namespace Skyvane
