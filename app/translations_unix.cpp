// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// On Linux, Qt's translations are the system's (on Debian, qt6-translations-l10n), in the
// folder of the Qt the program runs with.

#include "app/translations.h"

#include <QLibraryInfo>

namespace Skyvane {

QStringList qtTranslationFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

} // namespace Skyvane
