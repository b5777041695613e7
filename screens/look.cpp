// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QStyleFactory>

#include <algorithm>
#include <array>

namespace Skyvane {

namespace {

using namespace Qt::StringLiterals;

constexpr QStringView MicrosoftSansSerif = u"Microsoft Sans Serif";
constexpr QStringView LiberationSans = u"Liberation Sans";

// The same table on every system: a face that a system lacks is simply not found there.
struct FaceCandidates
{
    QStringView face;
    std::array<QStringView, 2> candidates;
};
constexpr FaceCandidates Candidates[] = {
    {u"MS Sans Serif", {MicrosoftSansSerif, LiberationSans}},
    {u"Arial", {u"Arial", LiberationSans}},
    {u"Calibri", {u"Calibri", u"Carlito"}},
};

// Where no candidate exists: the sans-serif faces that stand in for the captions' face.
constexpr QStringView SansStandIns[] = {MicrosoftSansSerif, LiberationSans, u"Arial"};

} // namespace

QString chooseFace(const QString &face, const std::function<bool(const QString &)> &installed)
{
    const auto first = [&installed](const auto &faces) -> QString {
        for (QStringView f : faces) {
            if (installed(f.toString()))
                return f.toString();
        }
        return {};
    };
    QString chosen;
    const auto known = std::ranges::find_if(Candidates, [&face](const FaceCandidates &c) {
        return face.compare(c.face, Qt::CaseInsensitive) == 0;
    });
    if (known != std::end(Candidates))
        chosen = first(known->candidates);
    else if (installed(face))
        chosen = face;
    if (chosen.isEmpty())
        chosen = first(SansStandIns);
    return chosen.isEmpty() ? face : chosen;
}

QString drawnFace(const QString &face)
{
    // Asked for every control of every window, about a handful of faces; the program adds
    // no fonts while it runs, and a face that is missing costs a pass over all families.
    static QHash<QString, QString> chosen;
    auto known = chosen.constFind(face);
    if (known == chosen.constEnd()) {
        // A bitmap face only comes in its few fixed sizes and does not grow on a denser
        // screen.
        known = chosen.insert(face, chooseFace(face, [](const QString &f) {
            return QFontDatabase::isSmoothlyScalable(f);
        }));
    }
    return *known;
}

QFont inDrawnFace(QFont font)
{
    font.setFamily(drawnFace(font.family()));
    // A face that is missing all the same falls back to a sans-serif one.
    font.setStyleHint(QFont::SansSerif);
    // Smoothed glyphs, as Linux desktops draw them anyway: drawn without antialiasing by
    // Qt's Windows font engine, a thin glyph can come out empty (under Wine the capital I
    // of an 11-pixel caption vanished).
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void installLook()
{
    // Frames must carry their caption in the top edge of the border, with the first row
    // of controls 16 pixels below the outer corner. The classic Windows style draws
    // them so on every platform; Fusion puts the caption above the border, where the
    // controls would cover the line.
    if (auto *style = QStyleFactory::create(u"Windows"_s))
        QApplication::setStyle(style);
    // Menus and message boxes take the system's fonts, in their sizes. Their faces may be
    // ones the system does not have (Wine names such faces), and Qt would then take any
    // face, even a serif one.
    const char *const systemFontClasses[] = {"QMenuBar", "QMenu", "QMessageBox"};
    QList<QFont> classFonts;
    for (const char *className : systemFontClasses)
        classFonts.append(QApplication::font(className));
    QApplication::setFont(inDrawnFace(QApplication::font())); // forgets the class fonts
    for (qsizetype i = 0; i < classFonts.size(); ++i)
        QApplication::setFont(inDrawnFace(classFonts[i]), systemFontClasses[i]);
}

} // namespace Skyvane
