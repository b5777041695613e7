// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "paragraphs.h"

#include <QFile>

namespace Skyvane::PictureGen {

FileError::FileError(const QString &file, const QString &reason)
    : std::runtime_error((file + QStringLiteral(": ") + reason).toStdString())
{ }

QList<Paragraph> readParagraphs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw FileError(path, file.errorString());
    }
    QList<Paragraph> paragraphs;
    Paragraph paragraph;
    QString field;
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty()) {
            paragraphs.append(paragraph);
        }
        paragraph.clear();
        field.clear();
    };
    const auto fail = [&path](int number, const QString &reason) {
        throw FileError(path, QStringLiteral("line %1: %2").arg(number).arg(reason));
    };
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.trimmed().isEmpty()) {
            endParagraph();
        } else if (line.startsWith(QLatin1Char('#'))) {
            continue;
        } else if (line.startsWith(QLatin1Char(' '))) {
            if (field.isEmpty()) {
                fail(i + 1, QStringLiteral("a continuation line with no field before it"));
            }
            paragraph[field] += QLatin1Char('\n') + line.trimmed();
        } else {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon <= 0) {
                fail(i + 1, QStringLiteral("neither \"Field: value\" nor its continuation"));
            }
            field = line.left(colon);
            if (paragraph.contains(field)) {
                fail(i + 1, QStringLiteral("%1 given twice in one paragraph").arg(field));
            }
            paragraph[field] = line.mid(colon + 1).trimmed();
        }
    }
    endParagraph();
    return paragraphs;
}

} // namespace Skyvane::PictureGen
