// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "translations.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

namespace Skyvane {

std::unique_ptr<QTranslator> installQtTranslationsKeepingDirection(const QLocale &locale)
{
    // Qt's translations of right-to-left languages (Hebrew, Arabic, Persian) would turn the
    // application's direction with them: the windows place every control for left to right.
    // The direction Qt took before any translation, left to right or -reverse's, is kept.
    QGuiApplication::setLayoutDirection(QGuiApplication::layoutDirection());
    auto translator = std::make_unique<QTranslator>();
    // QTranslator tries each of the locale's languages in turn, and de_AT before de.
    for (const QString &folder : qtTranslationFolders()) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator.get());
            return translator;
        }
    }
    return nullptr;
}

} // namespace Skyvane
