// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The ten body pages: one template, and a table row per page with what differs.

#include "windows.h"

#include "controldefs.h"

#include <array>

namespace Skyvane {

namespace {

struct Rect
{
    int left, top, width, height;
};

// The picture caption frame that six of the pages carry.
struct CaptionFrame
{
    Rect frame;
    const char *title;
    std::optional<int> labelIndex; // the Sun's caption is element 0 of the Label5 array
    const char *labelName;
    int labelWidth, labelHeight, labelTab;
    const char *caption;
};

struct PageRow
{
    WindowId id;
    const char *titleSuffix;
    const char *name;                 // Label1
    const char *category;             // Label2
    const char *picture;              // in assets/pictures, compiled in under :/pictures
    Rect pictureBox;                  // Image1
    int creditTop;                    // Label3
    int disclaimerTop, disclaimerTab; // Frame3
    std::optional<CaptionFrame> caption;
};

constexpr int CaptionLabelTab = 6;

const std::array<PageRow, 10> Pages{{
    {WindowId::Form2, "The Sun", "The Sun", "Main Sequence Star", "sun.jpg",
        {5760, 480, 2895, 2415}, 5400, 3960, 8,
        CaptionFrame{{5640, 3000, 3135, 975}, "Caption", 0, "Label5", 3015, 615, 7,
            "The Sun: seen in red filter light , note it is not the actually color or "
            "colors of the sun, but to help protect the users eyes."}},
    {WindowId::Form3, "Mercury", "Planet Name: Mercury", "Planet Category: Terrestrial ",
        "mercury.jpg", {5640, 720, 1695, 2415}, 5400, 3960, 7,
        CaptionFrame{{5640, 3120, 3015, 855}, "Caption", std::nullopt, "Label4", 2775, 495,
            CaptionLabelTab, "Left side of Mercury image taken from the Marnier 1 space craft."}},
    {WindowId::Form4, "Venus", "Planet Name: Venus", "Planet Category: Terrestrial ", "venus.jpg",
        {5880, 720, 2655, 2415}, 5400, 3840, 5, std::nullopt},
    {WindowId::Form5, "Earth", "Planet Name: Earth", "Planet Category: Terrestrial ", "earth.jpg",
        {5640, 720, 3015, 2415}, 5520, 4080, 7,
        CaptionFrame{{5640, 3240, 3015, 855}, "Frame1", std::nullopt, "Label4", 2775, 495,
            CaptionLabelTab, "The Earth: seen from the Apollo 17 Space craft."}},
    {WindowId::Form6, "Mars", "Planet Name: Mars", "Planet Category: Terrestrial ", "mars.jpg",
        {5880, 720, 2775, 2415}, 5520, 4080, 5, std::nullopt},
    {WindowId::Form7, "Jupiter", "Planet Name: Jupiter", "Planet Category: Jovian", "jupiter.jpg",
        {6000, 720, 2535, 2415}, 5400, 3960, 7,
        CaptionFrame{{5640, 3240, 3135, 735}, "Caption", std::nullopt, "Label4", 2895, 375,
            CaptionLabelTab, "Jupiter:and one of its moons (Ganymede)"}},
    {WindowId::Form8, "Saturn", "Planet Name: Saturn", "Planet Category: Jovian", "saturn.jpg",
        {5640, 720, 3015, 2415}, 5520, 4080, 5, std::nullopt},
    {WindowId::Form9, "Uranus", "Planet Name: Uranus", "Planet Category: Jovian", "uranus.jpg",
        {5640, 720, 3015, 1695}, 5520, 3960, 7,
        CaptionFrame{{5640, 2520, 3015, 975}, "Caption", std::nullopt, "Label4", 2775, 615,
            CaptionLabelTab, "Uranus: seen in true color (left) and false color (right)."}},
    {WindowId::Form10, "Neptune", "Planet Name: Neptune", "Planet Category: Jovian", "neptune.jpg",
        {5760, 720, 2775, 2415}, 5400, 3840, 5, std::nullopt},
    {WindowId::Form11, "Pluto", "Planet Name: Pluto", "Planet Category: Disputed", "pluto.jpg",
        {5640, 720, 3015, 2175}, 5400, 3840, 7,
        CaptionFrame{{5760, 3000, 2895, 735}, "Caption", std::nullopt, "Label4", 2655, 375,
            CaptionLabelTab, "Pluto (right) and its simular in size moon Charon (left) "}},
}};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const PageRow &pageRow(WindowId page)
{
    for (const PageRow &row : Pages) {
        if (row.id == page)
            return row;
    }
    Q_UNREACHABLE();
}

} // namespace

WindowDef pageDefinition(WindowId page)
{
    using enum ControlKind;
    const PageRow &row = pageRow(page);
    const QString window;
    const QString frame1 = QStringLiteral("Frame1");
    const QString frame3 = QStringLiteral("Frame3");
    const QString label5 = QStringLiteral("Label5");

    WindowDef w;
    w.name = windowName(page);
    w.title = QStringLiteral("Velbrook Skyvane - ") + text(row.titleSuffix);
    w.clientWidth = 8790;
    w.clientHeight = 6690;
    w.font = Fonts::Arial12;

    // Definition order: the disclaimer frame, the caption frame, the text box and Back,
    // then the picture and the labels.
    w.controls.push_back(control(Frame, frame3, window, 5640, row.disclaimerTop, 3015, 1455,
        row.disclaimerTab, QStringLiteral("Disclaimer")));
    ControlDef disclaimer = control(
        Label, label5, frame3, 120, 240, 2775, 1095, row.disclaimerTab + 1, disclaimerText());
    if (row.caption && row.caption->labelIndex)
        disclaimer.index = *row.caption->labelIndex + 1;
    w.controls.push_back(disclaimer);

    if (const auto &c = row.caption) {
        w.controls.push_back(control(Frame, frame1, window, c->frame.left, c->frame.top,
            c->frame.width, c->frame.height, 5, text(c->title)));
        ControlDef label = control(Label, text(c->labelName), frame1, 120, 240, c->labelWidth,
            c->labelHeight, c->labelTab, text(c->caption));
        label.index = c->labelIndex;
        w.controls.push_back(label);
    }

    w.controls.push_back(control(
        TextBox, QStringLiteral("Text1"), window, 120, 720, 5415, 5775, 3, {}, std::nullopt));
    w.controls.push_back(control(PushButton, QStringLiteral("Command1"), window, 120, 120, 975, 495,
        0, QStringLiteral("Back")));

    ControlDef picture = control(PictureBox, QStringLiteral("Image1"), window, row.pictureBox.left,
        row.pictureBox.top, row.pictureBox.width, row.pictureBox.height, std::nullopt, {},
        std::nullopt);
    picture.picture = QStringLiteral(":/pictures/") + text(row.picture);
    const ControlDef credit = control(Label, QStringLiteral("Label3"), window, 5640, row.creditTop,
        3015, 1095, 4, imageCreditText());
    if (page == WindowId::Form10) {
        w.controls.push_back(credit);
        w.controls.push_back(picture);
    } else {
        w.controls.push_back(picture);
        w.controls.push_back(credit);
    }
    w.controls.push_back(control(Label, QStringLiteral("Label2"), window, 3720, 120, 2895, 375, 2,
        text(row.category), Fonts::Calibri12));
    w.controls.push_back(control(Label, QStringLiteral("Label1"), window, 1200, 120, 2295, 375, 1,
        text(row.name), Fonts::Calibri12));
    return w;
}

} // namespace Skyvane
