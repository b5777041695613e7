// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace Skyvane {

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

} // namespace Skyvane
