// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The main window: the product title, the ten body buttons, instructions, the
// maker's note, the image credit, the disclaimer and the File menu.

#include "windows.h"

#include "controldefs.h"

namespace Skyvane {

namespace {

// Plain text, not links: these addresses are shown, never opened.
const QString MakerSite = QStringLiteral("www.velbrook.example");
const QString ImageArchive = QStringLiteral("nssdc.gsfc.nasa.gov/photo_gallery");

} // namespace

QString imageCreditText()
{
    return QStringLiteral("Velbrook would like to thank NSSDC for the free usage of their images "
                          "included with this program. Visit them online at ")
        + ImageArchive;
}

QString disclaimerText()
{
    return QStringLiteral("Velbrook while dedicated to providing free and reliable educational "
                          "tools holds no responsibility for its tools accuracy on the "
                          "information or the images it provides.");
}

WindowDef mainWindowDefinition()
{
    using enum ControlKind;
    const QString window;
    const auto S = [](const char *s) { return QString::fromLatin1(s); };
    WindowDef w;
    w.name = QStringLiteral("Form1");
    w.title = QStringLiteral("Velbrook Skyvane - Main ");
    w.clientWidth = 8820;
    w.clientHeight = 5580;
    w.font = Fonts::Arial12;
    w.menus = {{QStringLiteral("mnufile"), QStringLiteral("File"),
        {{QStringLiteral("mnuExit"), QStringLiteral("Exit")}}}};

    ControlDef title = control(Label, S("Label1"), window, 0, 120, 4215, 375, 0,
        QStringLiteral("Velbrook Skyvane"), Fonts::Calibri1425);
    title.textColour = 0x00FF0000;

    w.controls = {
        control(
            Frame, S("Frame3"), window, 3120, 3600, 5535, 975, 16, QStringLiteral("Disclaimer")),
        control(Label, S("Label5"), S("Frame3"), 120, 240, 5295, 615, 17, disclaimerText()),
        control(Frame, S("Frame2"), window, 0, 3240, 3015, 2175, 2, QStringLiteral("Instructions")),
        control(Label, S("Label2"), S("Frame2"), 120, 240, 2775, 1815, 3,
            QStringLiteral("In  this version , you can click on the buttons above and "
                           "information will be displayed about the sun and the  planets "
                           "in the solar system."),
            Fonts::Calibri12),
        control(Frame, S("Frame1"), window, 0, 600, 8775, 2175, 1, QStringLiteral("Navigation")),
        control(PushButton, S("Command10"), S("Frame1"), 6120, 1200, 2535, 375, 14,
            QStringLiteral("Pluto")),
        control(PushButton, S("Command9"), S("Frame1"), 6120, 720, 2535, 375, 13,
            QStringLiteral("Neptune")),
        control(PushButton, S("Command8"), S("Frame1"), 6120, 240, 2535, 375, 12,
            QStringLiteral("Uranus")),
        control(PushButton, S("Command7"), S("Frame1"), 3120, 1680, 2655, 375, 11,
            QStringLiteral("Saturn")),
        control(PushButton, S("Command6"), S("Frame1"), 3120, 1200, 2655, 375, 10,
            QStringLiteral("Jupiter")),
        control(PushButton, S("Command5"), S("Frame1"), 3120, 720, 2655, 375, 9,
            QStringLiteral("Mars")),
        control(PushButton, S("Command4"), S("Frame1"), 3120, 240, 2655, 375, 8,
            QStringLiteral("Earth")),
        control(PushButton, S("Command3"), S("Frame1"), 120, 1200, 2655, 375, 7,
            QStringLiteral("Venus")),
        control(PushButton, S("Command2"), S("Frame1"), 120, 720, 2655, 375, 6,
            QStringLiteral("Mercury")),
        control(PushButton, S("Command1"), S("Frame1"), 120, 240, 2655, 375, 5,
            QStringLiteral("The Sun")),
        control(Label, S("Label4"), window, 5640, 4680, 3135, 855, 15, imageCreditText()),
        control(Label, S("Label3"), window, 5640, 2880, 3135, 615, 4,
            QStringLiteral("Visit us online at ") + MakerSite
                + QStringLiteral(" for more free programs and free 24/7 computer support.")),
        title,
    };
    return w;
}

QString windowName(WindowId id)
{
    return QStringLiteral("Form%1").arg(windowIndex(id) + 1);
}

WindowDef windowDefinition(WindowId id)
{
    return id == WindowId::Form1 ? mainWindowDefinition() : pageDefinition(id);
}

} // namespace Skyvane
