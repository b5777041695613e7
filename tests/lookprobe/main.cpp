// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// skyvane-lookprobe: builds every window of the program, as the program builds them, and
// reports as JSON on standard output how they are drawn on this system: the face and pixel
// size of each font, every face any control, menu or message box is drawn with, the
// frames' captions (lookcheck.h), the pictures' sharpness, and the standard buttons of the
// message boxes in the system's language. The test under Wine reads it
// (tests/e2e/wine_look.py); it is never handed out with the program.

#include "lookcheck.h"

#include "app/dialogs.h"
#include "app/translations.h"
#include "screens/look.h"
#include "screens/stretchedpicture.h"
#include "screens/windowbuilder.h"
#include "screens/windowdefinitions.h"

#include <QApplication>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <cstdio>
#include <set>

using namespace Skyvane;
using namespace Qt::StringLiterals;

namespace {

QJsonObject fontInfo(const QFont &font)
{
    const QFontInfo info(font);
    return {{u"family"_s, info.family()}, {u"pixels"_s, info.pixelSize()}};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installLook();

    QJsonObject report;
    report[u"devicePixelRatio"_s] = app.devicePixelRatio();

    const auto form1 = buildWindow(mainWindowDefinition()).window;
    const auto font = [&](const char *control) {
        return fontInfo(form1->findChild<QWidget *>(QLatin1StringView(control))->font());
    };
    report[u"fonts"_s] = QJsonObject{
        {u"MS Sans Serif 8.25"_s, font("Command1")},
        {u"Arial 12"_s, font("client")},
        {u"Calibri 12"_s, font("Label2")},
        {u"Calibri 14.25"_s, font("Label1")},
        {u"menu bar"_s, fontInfo(form1->menuBar()->font())},
        {u"menu"_s, font("mnufile")},
        {u"message box"_s, fontInfo(QApplication::font("QMessageBox"))},
        {u"system menu font"_s,
            QJsonObject{{u"pixels"_s, QFontInfo(QApplication::font("QMenu")).pixelSize()}}},
    };

    std::set<QString> families{
        QFontInfo(QApplication::font()).family(),
        QFontInfo(QApplication::font("QMessageBox")).family(),
    };
    QJsonObject captions;
    QJsonObject pictures;
    for (int i = 0; i < WindowCount; ++i) {
        const WindowDef def = windowDefinition(windowAt(i));
        const auto window = buildWindow(def).window;
        for (const QWidget *w : window->findChildren<QWidget *>())
            families.insert(QFontInfo(w->font()).family());
        captions[def.name] = QJsonArray::fromStringList(captionProblems(window.get()));
        if (auto *picture = window->findChild<StretchedPicture *>()) {
            const QPixmap pixmap = picture->picture();
            pictures[def.name] = QJsonObject{
                {u"box"_s, QJsonArray{picture->width(), picture->height()}},
                {u"pixmap"_s, QJsonArray{pixmap.width(), pixmap.height()}},
                {u"devicePixelRatio"_s, pixmap.devicePixelRatio()},
            };
        }
    }
    QJsonArray faces;
    for (const QString &family : families)
        faces.append(family);
    report[u"families"_s] = faces;
    report[u"captions"_s] = captions;
    report[u"pictures"_s] = pictures;

    // As the program loads them, for the system's language.
    const auto translations = installQtTranslationsKeepingDirection(QLocale::system());
    const auto quit = MessageBoxDialogs::quitBox(nullptr);
    const auto failure = MessageBoxDialogs::failureBox(nullptr, QString());
    report[u"buttons"_s] = QJsonObject{
        {u"Yes"_s, quit->button(QMessageBox::Yes)->text()},
        {u"No"_s, quit->button(QMessageBox::No)->text()},
        {u"OK"_s, failure->button(QMessageBox::Ok)->text()},
    };

    std::fputs(QJsonDocument(report).toJson().constData(), stdout);
    return 0;
}
