// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "plaintextbox.h"

#include <QMimeData>
#include <QTextDocumentFragment>

namespace Skyvane {

QMimeData *PlainTextBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    // As QPlainTextEdit gives it: paragraphs end in "\n", no-break spaces become spaces.
    data->setText(textCursor().selection().toPlainText());
    return data;
}

} // namespace Skyvane
