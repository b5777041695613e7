// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The standard buttons of a message box (Yes, No, OK) belong to the system: they are Qt's
// own texts, and read in the system's language, also under the program's English messages.
// The program's own texts are not translated, and the windows keep their left-to-right
// layout in every language: installQtTranslations fixes the application's layout
// direction as it is (left to right, or right to left under -reverse) before it installs
// a translation, so that none turns it.

#include <memory>

class QLocale;
class QTranslator;

namespace Skyvane {

// Installs Qt's own translations for the languages of `locale` (QLocale::system() in the
// program), the first language that Qt has them for: from the program's resources under
// :/qt-translations/ where it carries them (the Windows program), else from Qt's
// translations folder (on Debian, qt6-translations-l10n). The translator stays installed
// as long as it lives; null where Qt has no translation for these languages.
std::unique_ptr<QTranslator> installQtTranslations(const QLocale &locale);

} // namespace Skyvane
