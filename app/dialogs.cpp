// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>

namespace Skyvane {

bool MessageBoxDialogs::confirmQuit(QWidget *parent)
{
    // Built by hand: QMessageBox::question would add a question-mark icon.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quit?"),
        QStringLiteral("Are you sure that you want to quit?"), QMessageBox::Yes | QMessageBox::No,
        parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::reportFailure(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
        QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Ctrl+C copies the whole report, as message boxes do on Windows, so that it can be
    // pasted into a note to whoever looks after the files.
    QObject::connect(new QShortcut(QKeySequence::Copy, &box), &QShortcut::activated, &box,
        [&message] { QGuiApplication::clipboard()->setText(message); });
    box.exec();
}

} // namespace Skyvane
