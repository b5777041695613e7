// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// Shorthands shared by the window definitions.

#include "screenmodel.h"

namespace Skyvane::Fonts {

inline const FontDef MsSansSerif{QStringLiteral("MS Sans Serif"), 8.25};
inline const FontDef Arial12{QStringLiteral("Arial"), 12};
inline const FontDef Calibri12{QStringLiteral("Calibri"), 12};
inline const FontDef Calibri1425{QStringLiteral("Calibri"), 14.25};

} // namespace Skyvane::Fonts

namespace Skyvane {

inline ControlDef control(ControlKind kind, const QString &name, const QString &container, int left,
    int top, int width, int height, std::optional<int> tab, const QString &caption = {},
    std::optional<FontDef> font = Fonts::MsSansSerif)
{
    ControlDef c;
    c.name = name;
    c.kind = kind;
    c.container = container;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.tab = tab;
    c.caption = caption;
    c.font = std::move(font);
    return c;
}

} // namespace Skyvane
