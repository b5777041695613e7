// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The vocabulary in which every window of the program is written down: plain values
// in twips, free of widget code, so that a definition can be read and tested as a table.
// buildWindow (windowbuilder.h) is the one place that turns a definition into widgets.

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
    QString face{};
    double points = 0;

    friend bool operator==(const FontDef &, const FontDef &) = default;
};

// A colour as the layouts write it: 0x00BBGGRR.
using ColourRef = quint32;

// What a push button or a menu item does when it is chosen. The definition says which
// command; the caller of the builder decides what the command means.
enum class CommandKind {
    None,     // frames, labels, text boxes, picture boxes and menu titles
    OpenPage, // open the page of a body
    Back,     // leave a body's page for the main window
    Exit,     // ask, then end the program
};

struct Command
{
    CommandKind kind = CommandKind::None;
    int body = -1; // OpenPage and Back: the body (an index into Bodies) whose page it is

    friend bool operator==(const Command &, const Command &) = default;
};

constexpr Command openPageCommand(int body)
{
    return {CommandKind::OpenPage, body};
}
constexpr Command backCommand(int body)
{
    return {CommandKind::Back, body};
}
inline constexpr Command ExitCommand{CommandKind::Exit};

// Every member has a default, so that a table row names only what it sets, in this order.
struct ControlDef
{
    QString name{};             // e.g. "Command5"; shared by the elements of a control array
    std::optional<int> index{}; // element number within a control array
    ControlKind kind = ControlKind::Label;
    QString container{}; // empty: the window itself; otherwise a frame's name
    int left = 0, top = 0, width = 0, height = 0; // twips, from the container's outer corner
    std::optional<int> tab{};                     // tab position; only the order matters
    QString caption{};
    std::optional<FontDef> font{}; // absent: the window font
    std::optional<ColourRef> textColour{};
    QString picture{}; // picture boxes: a compiled-in image, stretched to the box
    Command command{}; // push buttons: what a click runs
    // What a screen reader says of a control that shows no caption of its own (a picture,
    // a text box): a short name and, where it helps, a sentence or two more.
    QString accessibleName{};
    QString accessibleDescription{};

    // The name tests and debugging find the control by: "Label5", or "Label5(1)" in an array.
    QString objectName() const
    {
        return index ? QStringLiteral("%1(%2)").arg(name).arg(*index) : name;
    }
};

struct MenuItemDef
{
    QString name{}; // e.g. "mnuExit"
    QString caption{};
    Command command{};
};

struct MenuDef
{
    QString name{}; // e.g. "mnufile"
    QString caption{};
    std::vector<MenuItemDef> items{};
};

struct WindowDef
{
    QString name{};
    QString title{};
    int clientWidth = 0, clientHeight = 0; // twips, below the menu bar
    FontDef font{};
    std::vector<MenuDef> menus{};
    std::vector<ControlDef> controls{}; // in definition order; frames before their children
    // Every control's object name, in the order a screen reader reads the window: the order
    // of the eye down the window, which Tab follows too. The stacking (definition order,
    // labels lowered) is no reading order. Empty: controls are read as they are stacked.
    std::vector<QString> readingOrder{};
};

} // namespace Skyvane
