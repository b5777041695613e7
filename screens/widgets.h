// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The few widget classes that Qt does not offer as they are.

#include <QLabel>
#include <QPixmap>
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

} // namespace Skyvane
