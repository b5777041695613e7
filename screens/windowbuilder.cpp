// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "windowbuilder.h"

#include "pictures.h"
#include "widgets.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyleFactory>

#include <algorithm>

namespace Skyvane {

namespace {

// Once per process, before the first window: the look the fixed layouts were drawn for.
void installLook()
{
    static const bool installed = [] {
        // Frames must carry their caption in the top edge of the border, with the first row
        // of controls 16 pixels below the outer corner. The classic Windows style draws
        // them so on every platform; Fusion puts the caption above the border, where the
        // controls would cover the line.
        if (auto *style = QStyleFactory::create(QStringLiteral("Windows")))
            QApplication::setStyle(style);
        // The layouts were drawn for faces that Linux desktops rarely have. Each gets a
        // metric-compatible stand-in, so captions fit their boxes as drawn.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
        QFont::insertSubstitution(
            QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(installed);
}

QWidget *createControl(const ControlDef &def, QWidget *container)
{
    switch (def.kind) {
    case ControlKind::Frame:
        return new QGroupBox(def.caption, container);
    case ControlKind::Label: {
        auto *label = new Label(container);
        label->setTextFormat(Qt::PlainText);
        label->setText(def.caption);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (def.textColour) {
            const ColourRef c = *def.textColour;
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText,
                QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
            label->setPalette(palette);
        }
        return label;
    }
    case ControlKind::PushButton:
        return new PushButton(def.caption, container);
    case ControlKind::TextBox: {
        auto *text = new QPlainTextEdit(container);
        text->setTabChangesFocus(true);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return text;
    }
    case ControlKind::PictureBox: {
        auto *box = new PictureBox(container);
        if (!def.picture.isEmpty()) {
            box->setPicture(
                decodePicture(def.picture, pixelRect(def).size(), container->devicePixelRatioF()));
        }
        return box;
    }
    }
    Q_UNREACHABLE();
}

bool takesFocus(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::TextBox;
}

// Labels and pictures lie on their container's surface, beneath frames, buttons and text
// boxes that overlap them.
bool drawnBeneath(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::PictureBox;
}

} // namespace

QRect pixelRect(const ControlDef &control)
{
    return QRect(twipsToPixels(control.left), twipsToPixels(control.top),
        twipsToPixels(control.width), twipsToPixels(control.height));
}

QFont qtFont(const FontDef &font)
{
    QFont f(font.face);
    f.setPointSizeF(font.points);
    f.setWeight(QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

std::unique_ptr<QMainWindow> buildWindow(const WindowDef &definition)
{
    installLook();

    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(definition.name);
    window->setWindowTitle(definition.title);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFont(qtFont(definition.font));

    for (const MenuDef &menuDef : definition.menus) {
        QMenu *menu = window->menuBar()->addMenu(menuDef.caption);
        menu->setObjectName(menuDef.name);
        for (const MenuItemDef &item : menuDef.items)
            menu->addAction(item.caption)->setObjectName(item.name);
    }

    auto *client = new QWidget(window.get());
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(
        twipsToPixels(definition.clientWidth), twipsToPixels(definition.clientHeight));
    window->setCentralWidget(client);
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);

    QHash<QString, QWidget *> frames;
    std::vector<std::pair<int, QWidget *>> focusOrder;
    for (const ControlDef &def : definition.controls) {
        QWidget *container = def.container.isEmpty() ? client : frames.value(def.container);
        Q_ASSERT_X(container, "buildWindow", "a frame must be defined before its controls");
        QWidget *widget = createControl(def, container);
        widget->setObjectName(def.objectName());
        widget->setGeometry(pixelRect(def));
        if (def.font)
            widget->setFont(qtFont(*def.font));
        if (def.kind == ControlKind::Frame)
            frames.insert(def.name, widget);
        if (takesFocus(def.kind))
            focusOrder.emplace_back(def.tab.value_or(0), widget);
        else
            widget->setFocusPolicy(Qt::NoFocus);
    }
    for (const ControlDef &def : definition.controls) {
        if (drawnBeneath(def.kind))
            window->findChild<QWidget *>(def.objectName())->lower();
    }

    std::ranges::sort(focusOrder, {}, &std::pair<int, QWidget *>::first);
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    // Qt would otherwise focus the first focusable control created, not the lowest tab.
    if (!focusOrder.empty())
        focusOrder.front().second->setFocus();

    return window;
}

} // namespace Skyvane
