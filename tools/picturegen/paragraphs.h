// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The reader of the files written as paragraphs of "Field: value" lines: the pictures'
// provenance (assets/pictures/sources/provenance.txt) and the licence information of the
// files that cannot carry it themselves (.reuse/dep5, Debian's copyright format). picturegen
// and the picture tests both read them through it; the scripts and tests in Python, through
// its twin scripts/paragraphs.py, which tests/e2e/test_paragraphs.py holds to this one's
// cases.

#include <QList>
#include <QMap>
#include <QString>

#include <stdexcept>

namespace Skyvane::PictureGen {

// A failure to be reported as "file: reason": of this reader, and of picturegen's reading of
// the source images and writing of the pictures.
struct FileError : std::runtime_error
{
    FileError(const QString &file, const QString &reason);
};

// A paragraph's fields by name. A value that goes on over continuation lines holds them
// after line breaks, each without its leading and trailing blanks.
using Paragraph = QMap<QString, QString>;

// The paragraphs of a file, in order. Paragraphs are apart by blank lines; a line that
// starts with a space continues the field before it; a line that starts with '#' is a
// comment. Throws FileError for a file that cannot be read, a line that is none of these,
// a continuation with no field before it, and a field given twice in one paragraph.
QList<Paragraph> readParagraphs(const QString &path);

} // namespace Skyvane::PictureGen
