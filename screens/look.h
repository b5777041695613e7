// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The look that the fixed layouts were drawn for: the widget style, and a metric-compatible
// stand-in for each face that the definitions name and the system lacks.

#include <QString>
#include <QStringList>

#include <vector>

namespace Skyvane {

struct FontStandIn
{
    QString face;    // as the definitions name it
    QString standIn; // drawn to the same widths
};

// The stand-ins needed on a system with these font families: one for each face that the
// definitions name and that is not among them. A face that is installed is used as it is.
std::vector<FontStandIn> neededStandIns(const QStringList &installedFamilies);

// Once, before the first window is built: sets the widget style and the needed stand-ins.
void installLook();

} // namespace Skyvane
