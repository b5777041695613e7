// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The few widget classes that Qt does not offer as they are.

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QWidget>

namespace Skyvane {

// A push button that also runs its command on Enter while it has the focus. Outside a
// dialog, QPushButton ignores Enter unless it is made an "auto default" button, which
// some styles draw with the frame of a default button.
class EnterButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A label whose wrapped lines are spaced by the font's height alone, as the layouts were
// drawn; QLabel adds the font's leading to every line, and a Calibri-sized label then
// loses its last line. The text is always plain text, left- and top-aligned.
class TightLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The text box's layout, with every line as high as a line of the box's own font. A glyph
// that the font lacks comes from a fallback font; when that font is taller, Qt makes the
// line (and the rest of its paragraph) taller too, and QPlainTextEdit has no fixed line
// height. Here each line's baseline is put back on the grid of the box's font and each
// paragraph takes its number of lines times that height: a taller glyph may reach into
// the line above, but the lines stay evenly spaced, whatever the file holds.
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

// Draws one picture stretched over its whole rectangle, with no border.
class StretchedPicture : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

// Once, before the first window: screen readers then take a StretchedPicture for what it
// is, an image (the accessible role Graphic) with the name and description its window
// definition gives. Qt would expose it as an unnamed filler.
void installAccessibleWidgets();

} // namespace Skyvane
