// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The ten body pages: one template, and a table row per page with what differs.

#include "windowdefinitions.h"

#include "fonts.h"
#include "screens/bodies.h"

#include <array>

namespace Skyvane {

using namespace Qt::StringLiterals;

namespace {

struct Rect
{
    int left = 0, top = 0, width = 0, height = 0;
};

// The picture caption frame that six of the pages carry, and the label inside it.
struct CaptionFrame
{
    Rect frame{};
    QString title{};
    QString labelName{};
    std::optional<int> labelIndex{}; // the Sun's caption is element 0 of the Label5 array
    int labelWidth = 0, labelHeight = 0, labelTab = 0;
    QString caption{};
};

struct PageRow
{
    QString name{};                           // Label1
    QString category{};                       // Label2
    Rect picture{};                           // Image1
    QString pictureDescription{};             // what a screen reader says the picture shows
    int creditTop = 0;                        // Label3
    int disclaimerTop = 0, disclaimerTab = 0; // Frame3; its label takes the next tab
    std::optional<CaptionFrame> caption{};
};

const QString Terrestrial = u"Planet Category: Terrestrial "_s;
const QString Jovian = u"Planet Category: Jovian"_s;

// One row per body, in the order of Bodies: row n is the page Form(n + 2).
const std::array<PageRow, Bodies.size()> Pages{{
    {.name = u"The Sun"_s,
        .category = u"Main Sequence Star"_s,
        .picture = {5760, 480, 2895, 2415},
        .pictureDescription = u"A glowing orange-red disc with a grainy, mottled surface, a few "
                              u"dark threads and small bright patches, against black space."_s,
        .creditTop = 5400,
        .disclaimerTop = 3960,
        .disclaimerTab = 8,
        .caption = CaptionFrame{.frame = {5640, 3000, 3135, 975},
            .title = u"Caption"_s,
            .labelName = u"Label5"_s,
            .labelIndex = 0,
            .labelWidth = 3015,
            .labelHeight = 615,
            .labelTab = 7,
            .caption = u"The Sun: seen in red filter light , note it is not the actually color "
                       u"or colors of the sun, but to help protect the users eyes."_s}},
    {.name = u"Planet Name: Mercury"_s,
        .category = Terrestrial,
        .picture = {5640, 720, 1695, 2415},
        .pictureDescription = u"A grey half-disc covered in craters large and small, lit from "
                              u"the left; the rest of the planet lies in darkness."_s,
        .creditTop = 5400,
        .disclaimerTop = 3960,
        .disclaimerTab = 7,
        .caption = CaptionFrame{.frame = {5640, 3120, 3015, 855},
            .title = u"Caption"_s,
            .labelName = u"Label4"_s,
            .labelWidth = 2775,
            .labelHeight = 495,
            .labelTab = 6,
            .caption = u"Left side of Mercury image taken from the Marnier 1 space craft."_s}},
    {.name = u"Planet Name: Venus"_s,
        .category = Terrestrial,
        .picture = {5880, 720, 2655, 2415},
        .pictureDescription = u"A pale yellow globe wrapped in soft, streaky clouds that hide "
                              u"all of its surface."_s,
        .creditTop = 5400,
        .disclaimerTop = 3840,
        .disclaimerTab = 5},
    {.name = u"Planet Name: Earth"_s,
        .category = Terrestrial,
        .picture = {5640, 720, 3015, 2415},
        .pictureDescription = u"The whole Earth from space: Africa and Arabia under scattered "
                              u"cloud, blue ocean around them, and white storm clouds swirling "
                              u"over the south."_s,
        .creditTop = 5520,
        .disclaimerTop = 4080,
        .disclaimerTab = 7,
        .caption = CaptionFrame{.frame = {5640, 3240, 3015, 855},
            .title = u"Frame1"_s,
            .labelName = u"Label4"_s,
            .labelWidth = 2775,
            .labelHeight = 495,
            .labelTab = 6,
            .caption = u"The Earth: seen from the Apollo 17 Space craft."_s}},
    {.name = u"Planet Name: Mars"_s,
        .category = Terrestrial,
        .picture = {5880, 720, 2775, 2415},
        .pictureDescription = u"A rust-orange globe with dark grey patches and a long canyon "
                              u"cutting across its middle."_s,
        .creditTop = 5520,
        .disclaimerTop = 4080,
        .disclaimerTab = 5},
    {.name = u"Planet Name: Jupiter"_s,
        .category = Jovian,
        .picture = {6000, 720, 2535, 2415},
        .pictureDescription = u"A globe striped in cream and rust-brown bands, with a large "
                              u"reddish oval storm below its middle; a small grey moon hangs at "
                              u"the lower right."_s,
        .creditTop = 5400,
        .disclaimerTop = 3960,
        .disclaimerTab = 7,
        .caption = CaptionFrame{.frame = {5640, 3240, 3135, 735},
            .title = u"Caption"_s,
            .labelName = u"Label4"_s,
            .labelWidth = 2895,
            .labelHeight = 375,
            .labelTab = 6,
            .caption = u"Jupiter:and one of its moons (Ganymede)"_s}},
    {.name = u"Planet Name: Saturn"_s,
        .category = Jovian,
        .picture = {5640, 720, 3015, 2415},
        .pictureDescription = u"A pale golden globe inside wide, tilted rings whose shadow "
                              u"falls across the planet, with two tiny moons nearby."_s,
        .creditTop = 5520,
        .disclaimerTop = 4080,
        .disclaimerTab = 5},
    {.name = u"Planet Name: Uranus"_s,
        .category = Jovian,
        .picture = {5640, 720, 3015, 1695},
        .pictureDescription = u"Two views of the same planet side by side: a plain pale "
                              u"blue-green globe, and beside it the same globe in rings of "
                              u"blue, green and orange around a red centre."_s,
        .creditTop = 5520,
        .disclaimerTop = 3960,
        .disclaimerTab = 7,
        .caption = CaptionFrame{.frame = {5640, 2520, 3015, 975},
            .title = u"Caption"_s,
            .labelName = u"Label4"_s,
            .labelWidth = 2775,
            .labelHeight = 615,
            .labelTab = 6,
            .caption = u"Uranus: seen in true color (left) and false color (right)."_s}},
    {.name = u"Planet Name: Neptune"_s,
        .category = Jovian,
        .picture = {5760, 720, 2775, 2415},
        .pictureDescription = u"A deep blue globe with a dark oval storm and a few bright white "
                              u"streaks of cloud."_s,
        .creditTop = 5400,
        .disclaimerTop = 3840,
        .disclaimerTab = 5},
    {.name = u"Planet Name: Pluto"_s,
        .category = u"Planet Category: Disputed"_s,
        .picture = {5640, 720, 3015, 2175},
        .pictureDescription = u"Two small worlds against black space: a grey moon on the left "
                              u"and a larger tan world on the right, marked by a pale "
                              u"heart-shaped plain and a dark reddish region."_s,
        .creditTop = 5400,
        .disclaimerTop = 3840,
        .disclaimerTab = 7,
        .caption = CaptionFrame{.frame = {5760, 3000, 2895, 735},
            .title = u"Caption"_s,
            .labelName = u"Label4"_s,
            .labelWidth = 2655,
            .labelHeight = 375,
            .labelTab = 6,
            .caption = u"Pluto (right) and its simular in size moon Charon (left) "_s}},
}};

} // namespace

WindowDef pageDefinition(WindowId page)
{
    using enum ControlKind;
    // Form1 is no page: at() refuses it, as it refuses anything past Form11.
    const int body = windowIndex(page) - 1;
    const PageRow &row = Pages.at(std::size_t(body));
    const FontDef &mss = Fonts::MsSansSerif;
    const QString frame1 = u"Frame1"_s;
    const QString frame3 = u"Frame3"_s;
    const QString title = Bodies[std::size_t(body)].title.toString();
    // What the page is about, inside a sentence: "Mars", "the Sun".
    QString subject = title;
    if (subject.startsWith(u"The "_s))
        subject[0] = u't';

    WindowDef w{
        .name = windowName(page),
        .title = u"Velbrook Skyvane - "_s + title,
        .clientWidth = 8790,
        .clientHeight = 6690,
        .font = Fonts::Arial12,
    };

    // Definition order: the disclaimer frame, the caption frame, the text box and Back,
    // then the picture and the labels.
    w.controls.push_back({.name = frame3,
        .kind = Frame,
        .left = 5640,
        .top = row.disclaimerTop,
        .width = 3015,
        .height = 1455,
        .tab = row.disclaimerTab,
        .caption = u"Disclaimer"_s,
        .font = mss});
    // On the Sun's page the disclaimer is element 1 of the caption's label array.
    const CaptionFrame *caption = row.caption ? &*row.caption : nullptr;
    w.controls.push_back({.name = u"Label5"_s,
        .index
        = caption && caption->labelIndex ? std::optional(*caption->labelIndex + 1) : std::nullopt,
        .kind = Label,
        .container = frame3,
        .left = 120,
        .top = 240,
        .width = 2775,
        .height = 1095,
        .tab = row.disclaimerTab + 1,
        .caption = disclaimerText(),
        .font = mss});
    const QString disclaimerLabel = w.controls.back().objectName();

    QString captionLabel;
    if (caption) {
        w.controls.push_back({.name = frame1,
            .kind = Frame,
            .left = caption->frame.left,
            .top = caption->frame.top,
            .width = caption->frame.width,
            .height = caption->frame.height,
            .tab = 5,
            .caption = caption->title,
            .font = mss});
        w.controls.push_back({.name = caption->labelName,
            .index = caption->labelIndex,
            .kind = Label,
            .container = frame1,
            .left = 120,
            .top = 240,
            .width = caption->labelWidth,
            .height = caption->labelHeight,
            .tab = caption->labelTab,
            .caption = caption->caption,
            .font = mss});
        captionLabel = w.controls.back().objectName();
    }

    w.controls.push_back({.name = u"Text1"_s,
        .kind = TextBox,
        .left = 120,
        .top = 720,
        .width = 5415,
        .height = 5775,
        .tab = 3,
        .accessibleName = u"Text about "_s + subject});
    w.controls.push_back({.name = u"Command1"_s,
        .kind = PushButton,
        .left = 120,
        .top = 120,
        .width = 975,
        .height = 495,
        .tab = 0,
        .caption = u"Back"_s,
        .font = mss,
        .command = backCommand(body)});

    const ControlDef picture{.name = u"Image1"_s,
        .kind = PictureBox,
        .left = row.picture.left,
        .top = row.picture.top,
        .width = row.picture.width,
        .height = row.picture.height,
        .picture = Bodies[std::size_t(body)].picture.toString(),
        .accessibleName = u"Picture of "_s + subject,
        .accessibleDescription = row.pictureDescription};
    const ControlDef credit{.name = u"Label3"_s,
        .kind = Label,
        .left = 5640,
        .top = row.creditTop,
        .width = 3015,
        .height = 1095,
        .tab = 4,
        .caption = imageCreditText(),
        .font = mss};
    if (page == WindowId::Form10) {
        w.controls.push_back(credit);
        w.controls.push_back(picture);
    } else {
        w.controls.push_back(picture);
        w.controls.push_back(credit);
    }
    w.controls.push_back({.name = u"Label2"_s,
        .kind = Label,
        .left = 3720,
        .top = 120,
        .width = 2895,
        .height = 375,
        .tab = 2,
        .caption = row.category,
        .font = Fonts::Calibri12});
    w.controls.push_back({.name = u"Label1"_s,
        .kind = Label,
        .left = 1200,
        .top = 120,
        .width = 2295,
        .height = 375,
        .tab = 1,
        .caption = row.name,
        .font = Fonts::Calibri12});

    // Back, the name and category, the text; then the right-hand column from the top down:
    // the picture, its caption, the disclaimer and the credit.
    w.readingOrder = {u"Command1"_s, u"Label1"_s, u"Label2"_s, u"Text1"_s, picture.name};
    if (caption)
        w.readingOrder.insert(w.readingOrder.end(), {frame1, captionLabel});
    w.readingOrder.insert(w.readingOrder.end(), {frame3, disclaimerLabel, credit.name});
    return w;
}

} // namespace Skyvane
