// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "widgets.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

namespace Skyvane {

void EnterButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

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

void EvenLinesLayout::measure() const
{
    const QFont font = document()->defaultFont();
    if (m_measured && font == m_measuredFont)
        return;
    // A line of the font's own glyphs, laid out as QPlainTextDocumentLayout lays out
    // every line: with the font's leading included.
    QTextLayout probe(QStringLiteral("x"), font);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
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

namespace {

class AccessiblePicture : public QAccessibleWidget
{
public:
    explicit AccessiblePicture(QWidget *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    { }
};

QAccessibleInterface *accessibleWidget(const QString &, QObject *object)
{
    if (auto *picture = qobject_cast<StretchedPicture *>(object))
        return new AccessiblePicture(picture);
    return nullptr;
}

} // namespace

void installAccessibleWidgets()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWidget);
        return true;
    }();
    Q_UNUSED(installed);
}

void StretchedPicture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void StretchedPicture::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}

} // namespace Skyvane
