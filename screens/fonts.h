// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The four fonts that the window definitions use.

#include "screenmodel.h"

namespace Skyvane::Fonts {

inline const FontDef MsSansSerif{QStringLiteral("MS Sans Serif"), 8.25};
inline const FontDef Arial12{QStringLiteral("Arial"), 12};
inline const FontDef Calibri12{QStringLiteral("Calibri"), 12};
inline const FontDef Calibri1425{QStringLiteral("Calibri"), 14.25};

} // namespace Skyvane::Fonts
