// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The two questions the program ever puts to the user. They sit behind an interface so
// that the in-process tests can answer them without a modal message box.

#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace Skyvane {

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // File > Exit: true when the user answers Yes.
    virtual bool confirmQuit(QWidget *parent) = 0;
    // The unhandled-failure report; returns once the user has dismissed it.
    virtual void reportFailure(QWidget *parent, const QString &message) = 0;
};

class MessageBoxDialogs : public Dialogs
{
public:
    bool confirmQuit(QWidget *parent) override;
    void reportFailure(QWidget *parent, const QString &message) override;

    // The boxes as the two questions show them: the program's English texts, and the
    // standard buttons in whatever language Qt's translations give them.
    static std::unique_ptr<QMessageBox> quitBox(QWidget *parent);
    static std::unique_ptr<QMessageBox> failureBox(QWidget *parent, const QString &message);
};

} // namespace Skyvane
