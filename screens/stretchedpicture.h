// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QWidget>

namespace Skyvane {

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
