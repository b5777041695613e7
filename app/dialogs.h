// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The two questions the program ever puts to the user. They sit behind an interface so
// that the in-process tests can answer them without a modal message box.

#include <QString>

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
};

} // namespace Skyvane
