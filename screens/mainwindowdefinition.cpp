// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The main window: the product title, the ten body buttons, instructions, the
// maker's note, the image credit, the disclaimer and the File menu.

#include "windowdefinitions.h"

#include "fonts.h"
#include "screens/bodies.h"

namespace Skyvane {

using namespace Qt::StringLiterals;

namespace {

// Plain text, not links: these addresses are shown, never opened.
const QString MakerSite = u"www.velbrook.example"_s;
const QString ImageArchive = u"nssdc.gsfc.nasa.gov/photo_gallery"_s;

QString title(int body)
{
    return Bodies[std::size_t(body)].title.toString();
}

} // namespace

QString imageCreditText()
{
    return u"Velbrook would like to thank NSSDC for the free usage of their images included "
           u"with this program. Visit them online at "_s
        + ImageArchive;
}

QString disclaimerText()
{
    return u"Velbrook while dedicated to providing free and reliable educational tools holds "
           u"no responsibility for its tools accuracy on the information or the images it "
           u"provides."_s;
}

WindowDef mainWindowDefinition()
{
    using enum ControlKind;
    const FontDef &mss = Fonts::MsSansSerif;
    const QString frame1 = u"Frame1"_s;

    // In definition order; the tab positions give the focus order.
    return {
        .name = u"Form1"_s,
        .title = u"Velbrook Skyvane - Main "_s,
        .clientWidth = 8820,
        .clientHeight = 5580,
        .font = Fonts::Arial12,
        .menus = {{.name = u"mnufile"_s,
            .caption = u"File"_s,
            .items = {{.name = u"mnuExit"_s, .caption = u"Exit"_s, .command = ExitCommand}}}},
        .controls = {
            {.name = u"Frame3"_s, .kind = Frame, .left = 3120, .top = 3600, .width = 5535,
                .height = 975, .tab = 16, .caption = u"Disclaimer"_s, .font = mss},
            {.name = u"Label5"_s, .kind = Label, .container = u"Frame3"_s, .left = 120,
                .top = 240, .width = 5295, .height = 615, .tab = 17, .caption = disclaimerText(),
                .font = mss},
            {.name = u"Frame2"_s, .kind = Frame, .left = 0, .top = 3240, .width = 3015,
                .height = 2175, .tab = 2, .caption = u"Instructions"_s, .font = mss},
            {.name = u"Label2"_s, .kind = Label, .container = u"Frame2"_s, .left = 120,
                .top = 240, .width = 2775, .height = 1815, .tab = 3,
                .caption = u"In  this version , you can click on the buttons above and "
                           u"information will be displayed about the sun and the  planets in "
                           u"the solar system."_s,
                .font = Fonts::Calibri12},
            {.name = frame1, .kind = Frame, .left = 0, .top = 600, .width = 8775,
                .height = 2175, .tab = 1, .caption = u"Navigation"_s, .font = mss},
            // The body buttons: three columns, rows 480 twips apart.
            {.name = u"Command10"_s, .kind = PushButton, .container = frame1, .left = 6120,
                .top = 1200, .width = 2535, .height = 375, .tab = 14, .caption = title(9),
                .font = mss, .command = openPageCommand(9)},
            {.name = u"Command9"_s, .kind = PushButton, .container = frame1, .left = 6120,
                .top = 720, .width = 2535, .height = 375, .tab = 13, .caption = title(8),
                .font = mss, .command = openPageCommand(8)},
            {.name = u"Command8"_s, .kind = PushButton, .container = frame1, .left = 6120,
                .top = 240, .width = 2535, .height = 375, .tab = 12, .caption = title(7),
                .font = mss, .command = openPageCommand(7)},
            {.name = u"Command7"_s, .kind = PushButton, .container = frame1, .left = 3120,
                .top = 1680, .width = 2655, .height = 375, .tab = 11, .caption = title(6),
                .font = mss, .command = openPageCommand(6)},
            {.name = u"Command6"_s, .kind = PushButton, .container = frame1, .left = 3120,
                .top = 1200, .width = 2655, .height = 375, .tab = 10, .caption = title(5),
                .font = mss, .command = openPageCommand(5)},
            {.name = u"Command5"_s, .kind = PushButton, .container = frame1, .left = 3120,
                .top = 720, .width = 2655, .height = 375, .tab = 9, .caption = title(4),
                .font = mss, .command = openPageCommand(4)},
            {.name = u"Command4"_s, .kind = PushButton, .container = frame1, .left = 3120,
                .top = 240, .width = 2655, .height = 375, .tab = 8, .caption = title(3),
                .font = mss, .command = openPageCommand(3)},
            {.name = u"Command3"_s, .kind = PushButton, .container = frame1, .left = 120,
                .top = 1200, .width = 2655, .height = 375, .tab = 7, .caption = title(2),
                .font = mss, .command = openPageCommand(2)},
            {.name = u"Command2"_s, .kind = PushButton, .container = frame1, .left = 120,
                .top = 720, .width = 2655, .height = 375, .tab = 6, .caption = title(1),
                .font = mss, .command = openPageCommand(1)},
            {.name = u"Command1"_s, .kind = PushButton, .container = frame1, .left = 120,
                .top = 240, .width = 2655, .height = 375, .tab = 5, .caption = title(0),
                .font = mss, .command = openPageCommand(0)},
            {.name = u"Label4"_s, .kind = Label, .left = 5640, .top = 4680, .width = 3135,
                .height = 855, .tab = 15, .caption = imageCreditText(), .font = mss},
            {.name = u"Label3"_s, .kind = Label, .left = 5640, .top = 2880, .width = 3135,
                .height = 615, .tab = 4,
                .caption = u"Visit us online at "_s + MakerSite
                    + u" for more free programs and free 24/7 computer support."_s,
                .font = mss},
            {.name = u"Label1"_s, .kind = Label, .left = 0, .top = 120, .width = 4215,
                .height = 375, .tab = 0, .caption = u"Velbrook Skyvane"_s,
                .font = Fonts::Calibri1425, .textColour = 0x00FF0000},
        },
        // The title, the body buttons from the Sun outwards, then the instructions on the
        // left and the right-hand column from the top down.
        .readingOrder = {u"Label1"_s, frame1, u"Command1"_s, u"Command2"_s, u"Command3"_s,
            u"Command4"_s, u"Command5"_s, u"Command6"_s, u"Command7"_s, u"Command8"_s,
            u"Command9"_s, u"Command10"_s, u"Frame2"_s, u"Label2"_s, u"Label3"_s, u"Frame3"_s,
            u"Label5"_s, u"Label4"_s},
    };
}

QString windowName(WindowId id)
{
    return u"Form%1"_s.arg(windowIndex(id) + 1);
}

WindowDef windowDefinition(WindowId id)
{
    return id == WindowId::Form1 ? mainWindowDefinition() : pageDefinition(id);
}

} // namespace Skyvane
