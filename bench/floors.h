// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// What the page floors share: the program's own window definitions with the picture taken
// out, so that a floor builds exactly the program's widgets and nothing more.

#include "screens/screenmodel.h"
#include "screens/windowbuilder.h"
#include "screens/windowdefinitions.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <memory>
#include <utility>

namespace Bench {

inline Skyvane::WindowDef withoutPictures(Skyvane::WindowDef definition)
{
    for (Skyvane::ControlDef &control : definition.controls)
        control.picture.clear();
    return definition;
}

// The picture of a page's Image1, as the program compiles it in.
inline QString pictureResource(Skyvane::WindowId page)
{
    for (const Skyvane::ControlDef &control : Skyvane::pageDefinition(page).controls) {
        if (control.kind == Skyvane::ControlKind::PictureBox)
            return control.picture;
    }
    return {};
}

inline QSize pictureBoxSize(Skyvane::WindowId page)
{
    for (const Skyvane::ControlDef &control : Skyvane::pageDefinition(page).controls) {
        if (control.kind == Skyvane::ControlKind::PictureBox)
            return Skyvane::pixelRect(control).size();
    }
    return {};
}

// The program's navigation without the program: Form1's body buttons show pages built
// from their definitions without pictures and with their text boxes left empty; Back
// returns. Windows are built on first use and kept, as the program's registry does.
// For finding out where a difference goes, a floor can also keep the pictures, or set a
// text given in advance on every visit as the program sets the text it reads.
struct FloorOptions
{
    bool pictures = false;
    QString text; // empty: the text box stays empty
};

class FloorWindows
{
public:
    explicit FloorWindows(FloorOptions options = {})
        : m_options(std::move(options))
    {
        m_windows[0] = Skyvane::buildWindow(Skyvane::mainWindowDefinition()).window;
    }

    QMainWindow *main() { return m_windows[0].get(); }
    QMainWindow *page(Skyvane::WindowId id) { return m_windows[windowIndex(id)].get(); }

    // Connects Form1's button to opening `id` the floor's way.
    void connectButton(const QString &button, Skyvane::WindowId id)
    {
        QObject::connect(main()->findChild<QPushButton *>(button), &QPushButton::clicked, main(),
            [this, id] { open(id); });
    }

    void open(Skyvane::WindowId id)
    {
        auto &slot = m_windows[windowIndex(id)];
        if (!slot) {
            const Skyvane::WindowDef definition = Skyvane::pageDefinition(id);
            slot = Skyvane::buildWindow(
                m_options.pictures ? definition : withoutPictures(definition))
                       .window;
            QObject::connect(slot->findChild<QPushButton *>(QStringLiteral("Command1")),
                &QPushButton::clicked, slot.get(), [this, id] { back(id); });
        }
        show(slot.get());
        main()->hide();
        if (!m_options.text.isEmpty()) {
            auto *text = slot->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
            text->clear();
            text->setPlainText(m_options.text);
        }
    }

    void back(Skyvane::WindowId id)
    {
        page(id)->hide();
        show(main());
    }

    static void show(QMainWindow *w)
    {
        w->show();
        w->raise();
        w->activateWindow();
    }

private:
    FloorOptions m_options;
    std::array<std::unique_ptr<QMainWindow>, Skyvane::WindowCount> m_windows;
};

} // namespace Bench
