// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>

namespace Skyvane {

std::vector<FontStandIn> neededStandIns(const QStringList &installedFamilies)
{
    // The layouts were drawn for faces that Linux desktops rarely have. Each gets a
    // metric-compatible stand-in, so captions fit their boxes as drawn.
    const FontStandIn standIns[] = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
    };
    std::vector<FontStandIn> needed;
    for (const FontStandIn &s : standIns) {
        if (!installedFamilies.contains(s.face, Qt::CaseInsensitive))
            needed.push_back(s);
    }
    return needed;
}

void installLook()
{
    // Frames must carry their caption in the top edge of the border, with the first row
    // of controls 16 pixels below the outer corner. The classic Windows style draws
    // them so on every platform; Fusion puts the caption above the border, where the
    // controls would cover the line.
    if (auto *style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    for (const FontStandIn &s : neededStandIns(QFontDatabase::families()))
        QFont::insertSubstitution(s.face, s.standIn);
}

} // namespace Skyvane
