// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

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

} // namespace Skyvane
