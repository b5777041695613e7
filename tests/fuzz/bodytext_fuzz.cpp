// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The body text reader under libFuzzer. Whatever the bytes, reading them must not crash or
// trip a sanitizer, and:
//  - the decoded content is a faithful UTF-8 reading of them (encoding it again gives the
//    bytes back, less a leading byte-order mark), and it is whenever they are valid UTF-8;
//    otherwise it has one character per byte (Windows-1252);
//  - the shown text is valid UTF-16 and never longer than the decoded content;
//  - strings written as quoted items, each in quotes with its quotes doubled and followed
//    by some mix of blanks, commas and line ends, read back as the strings run together,
//    with the CR LF and lone CR inside each string as LF.

#include "app/bodytext.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

// What may follow a closing quote up to and including the item's end.
constexpr const char *Separators[] = {",", "\n", "\r\n", "\r", " ,", "\t \r\n", ",\t", " \t\n"};
constexpr int SeparatorCount = int(sizeof Separators / sizeof *Separators);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));

    const QString decoded = Skyvane::decodeBodyBytes(bytes);
    QByteArrayView withoutBom = bytes;
    if (withoutBom.startsWith("\xEF\xBB\xBF"))
        withoutBom = withoutBom.sliced(3);
    const bool asUtf8 = decoded.toUtf8() == withoutBom;
    check(asUtf8 || decoded.size() == bytes.size(), "neither UTF-8 nor one character per byte");
    check(asUtf8 || !bytes.isValidUtf8(), "valid UTF-8 not read as UTF-8");

    const QString shown = Skyvane::joinItems(decoded);
    check(shown.isValidUtf16(), "shown text is not valid UTF-16");
    check(shown.size() <= decoded.size(), "shown text longer than the file's content");
    check(shown == Skyvane::bodyText(bytes), "bodyText differs from its two steps");

    // Round trip: the first byte picks where the decoded rest is cut into strings and which
    // separators follow them.
    if (size == 0)
        return 0;
    const unsigned control = data[0];
    const QString rest = Skyvane::decodeBodyBytes(bytes.sliced(1));
    const QList<QStringView> strings = QStringView(rest).split(QChar(u'\x01' + (control & 0x3F)));
    QString file;
    QString expected;
    for (qsizetype i = 0; i < strings.size(); ++i) {
        QString item = strings[i].toString();
        expected += QString(item)
                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                        .replace(u'\r', u'\n');
        item.replace(u'"', QStringLiteral("\"\""));
        file += u'"' + item + u'"';
        file += QLatin1StringView(Separators[(control >> 6 ^ unsigned(i)) % SeparatorCount]);
    }
    check(Skyvane::bodyText(file.toUtf8()) == expected, "quoted items do not read back");
    return 0;
}
