// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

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

    // A text colour of the definitions: drawn as it is where it is readable on the window's
    // colour, else made readable in the same hue (readableColour), also after a change of
    // palette.
    void setFixedColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyFixedColour();

    std::optional<QColor> m_fixedColour;
};

} // namespace Skyvane
