// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// On Windows, Qt's translations come only from the program's resources: Qt's own
// translations folder would be one on disk (see assets/desktop/qt.conf), which another
// user of the computer could have created.

#include "app/translations.h"

namespace Skyvane {

QStringList qtTranslationFolders()
{
    return {QStringLiteral(":/qt-translations")};
}

} // namespace Skyvane
