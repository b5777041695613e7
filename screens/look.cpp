// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "look.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QStyleFactory>

#include <algorithm>
#include <array>
#include <cmath>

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

// WCAG's relative luminance of a colour, from its sRGB channels.
double luminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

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

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableColour(const QColor &colour, const QColor &background)
{
    if (contrastRatio(colour, background) >= 3.0)
        return colour;
    // Towards white or towards black, whichever stands further from the background: one
    // of the two is always 4.5:1 or more from it.
    const double towards
        = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background) ? 1 : 0;
    const QColor hsl = colour.toHsl();
    // As it will be drawn: eight bits a channel.
    const auto withLightness = [&hsl](double lightness) {
        return QColor(
            QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness)).rgb());
    };
    // The least change of lightness that reaches 4.5:1; `far` always reaches it.
    double near = hsl.lightnessF();
    double far = towards;
    for (int step = 0; step < 16; ++step) {
        const double middle = (near + far) / 2;
        (contrastRatio(withLightness(middle), background) >= 4.5 ? far : near) = middle;
    }
    return withLightness(far);
}

} // namespace Skyvane
