// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The standard buttons of a message box (Yes, No, OK) belong to the system: they are Qt's
// own texts, and read in the system's language, also under the program's English messages.
// The program's own texts are not translated, and the windows keep their left-to-right
// layout in every language: installQtTranslationsKeepingDirection fixes the application's
// layout direction as it is (left to right, or right to left under -reverse) before it
// installs a translation, so that none turns it.

#include <QStringList>

#include <memory>

class QLocale;
class QTranslator;

namespace Skyvane {

// Fixes the application's layout direction as it is now, then installs Qt's own
// translations for the languages of `locale` (QLocale::system() in the program), the first
// language that Qt has them for, from qtTranslationFolders(). The direction stays fixed
// also where no translation is found. The translator stays installed as long as it lives;
// null where Qt has no translation for these languages.
std::unique_ptr<QTranslator> installQtTranslationsKeepingDirection(const QLocale &locale);

// Where Qt's translations are read from (translations_win.cpp, translations_unix.cpp): on
// Windows only the program's resources, :/qt-translations/, which the Windows program
// carries; elsewhere Qt's translations folder (on Debian, qt6-translations-l10n).
QStringList qtTranslationFolders();

} // namespace Skyvane
