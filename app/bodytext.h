// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Body text files: reading one from disk, and turning its bytes into the text a page shows.
//
// A file is a sequence of items, each ended by a comma or a line end (LF, CR LF or a lone
// CR), and the page shows all items run together. Blanks before an item and after an
// unquoted one are dropped. An item that starts with a double quote runs to the next quote,
// so commas and line ends inside it belong to it; "" inside stands for one quote; whatever
// follows the closing quote up to the delimiter is dropped. Paragraphs are therefore
// written as quoted items with their line breaks inside the quotes.

#include <QByteArray>
#include <QString>

class QFile;
class QIODevice;

namespace Skyvane {

// Larger files are refused before they are read: the page shows the text as it runs
// together, and a text box cannot show a paragraph of that size at a usable speed.
inline constexpr qint64 MaxBodyFileBytes = 16 * 1024 * 1024;

// UTF-8 (a leading byte-order mark dropped) when the bytes are valid UTF-8, else
// Windows-1252. Every byte sequence decodes; NUL bytes are kept.
QString decodeBodyBytes(QByteArrayView bytes);

// The text shown for decoded file content: the items run together.
QString joinItems(QStringView content);

// joinItems(decodeBodyBytes(bytes)), joined in the decoded text's own buffer.
QString bodyText(QByteArrayView bytes);

struct BodyFile
{
    QByteArray bytes; // what was read, all of it or up to a failure
    QString error;    // empty when the whole file was read
};

// Reads a whole body file. Only regular files are read: a folder, a FIFO or a device of
// that name is refused without blocking, also when one is swapped in under the name while
// the program looks. The file is open only inside this call.
BodyFile readBodyFile(const QString &path);

// Opens a body file into `file`, for reading as a regular file reads (blocking), or says
// why it cannot: readBodyFile's first half. Nothing is left open when it says why.
QString openBodyFile(const QString &path, QFile &file);

// Reads an open device to its end, as readBodyFile reads the file it opened: refused when
// it says it is larger than MaxBodyFileBytes, cut off with an error when it grows past
// that while it is read, and everything read so far kept when a read fails. A read that
// stops early inside a UTF-8 character ends before that character, where the bytes
// before it are UTF-8 and those of the character could still go on to be one.
BodyFile readBody(QIODevice &device);

} // namespace Skyvane
