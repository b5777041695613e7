// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The vocabulary in which every window of the program is written down: plain values
// in twips, free of widget code, so that a definition can be read and tested as a table.
// WindowBuilder (windowbuilder.h) is the one place that turns a definition into widgets.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace Skyvane {

// 1440 twips to the inch; at 96 dots per inch a pixel is 15 twips. Qt's
// device-independent pixels are 96-dpi pixels, so high-DPI scaling keeps layouts whole.
inline constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips / TwipsPerPixel;
}

enum class ControlKind { Frame, Label, PushButton, TextBox, PictureBox };

struct FontDef
{
    QString face;
    double points = 0;

    friend bool operator==(const FontDef &, const FontDef &) = default;
};

// A colour as the layouts write it: 0x00BBGGRR.
using ColourRef = quint32;

struct ControlDef
{
    QString name;             // e.g. "Command5"; shared by the elements of a control array
    std::optional<int> index; // element number within a control array
    ControlKind kind = ControlKind::Label;
    QString container; // empty: the window itself; otherwise a frame's name
    int left = 0, top = 0, width = 0, height = 0; // twips, from the container's outer corner
    std::optional<int> tab;                       // tab position; only the order matters
    QString caption;
    std::optional<FontDef> font; // absent: the window font
    std::optional<ColourRef> textColour;
    QString picture; // picture boxes: a compiled-in image, stretched to the box

    // The name tests and debugging find the control by: "Label5", or "Label5(1)" in an array.
    QString objectName() const
    {
        return index ? QStringLiteral("%1(%2)").arg(name).arg(*index) : name;
    }
};

struct MenuItemDef
{
    QString name; // e.g. "mnuExit"
    QString caption;
};

struct MenuDef
{
    QString name; // e.g. "mnufile"
    QString caption;
    std::vector<MenuItemDef> items;
};

struct WindowDef
{
    QString name;
    QString title;
    int clientWidth = 0, clientHeight = 0; // twips, below the menu bar
    FontDef font;
    std::vector<MenuDef> menus;
    std::vector<ControlDef> controls; // in definition order; frames before their children
};

} // namespace Skyvane
