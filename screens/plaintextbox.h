// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QPlainTextEdit>

namespace Skyvane {

// A page's text box. What it hands to the clipboard, or to a drag, is the selection as
// plain text alone. QPlainTextEdit would also offer the selection as HTML and, from Qt 6.5
// on, as Markdown, and it writes all of them as soon as anything asks for one; the Markdown
// writer of Qt 6.8 takes time that grows with the square of a paragraph's length, so
// copying a body file that is one long line froze the program for half a minute and more.
// The box only ever shows plain text: the other forms held nothing more.
class PlainTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};

} // namespace Skyvane
