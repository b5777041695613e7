// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

namespace Skyvane {

std::unique_ptr<QMessageBox> MessageBoxDialogs::quitBox(QWidget *parent)
{
    // Built by hand: QMessageBox::question would add a question-mark icon. The buttons are
    // given as standard buttons, so that Qt names them in the system's language.
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Quit?"),
        QStringLiteral("Are you sure that you want to quit?"), QMessageBox::Yes | QMessageBox::No,
        parent);
    box->setDefaultButton(QMessageBox::Yes);
    box->setTextFormat(Qt::PlainText);
    return box;
}

std::unique_ptr<QMessageBox> MessageBoxDialogs::failureBox(QWidget *parent, const QString &message)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical,
        QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Ctrl+C copies the whole report, as message boxes do on Windows, so that it can be
    // pasted into a note to whoever looks after the files.
    QObject::connect(new QShortcut(QKeySequence::Copy, box.get()), &QShortcut::activated, box.get(),
        [message] { QGuiApplication::clipboard()->setText(message); });
    return box;
}

bool MessageBoxDialogs::confirmQuit(QWidget *parent)
{
    return quitBox(parent)->exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::reportFailure(QWidget *parent, const QString &message)
{
    failureBox(parent, message)->exec();
}

} // namespace Skyvane
