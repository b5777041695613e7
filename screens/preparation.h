// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// A page's first visit used to pay for every first use on its own: Qt's JPEG plugin and
// libjpeg loaded, the page's picture decoded, its faces loaded with the fallback faces for
// characters such as superscripts, and their glyphs drawn. None of that needs a page
// window, so once the main window is on screen and the program is idle, FirstVisitPreparation
// does it ahead: every page picture decoded to its box (decodePicture hands it to the page),
// every face of the pages drawn with the characters it will show.
//
// It works in small steps, one per turn of the event loop, behind whatever input is waiting:
// a click or a key pressed meanwhile waits for one step at most. Nothing depends on it: a page
// opened before its picture is prepared decodes the picture itself. No window is created.

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace Skyvane {

class FirstVisitPreparation : public QObject
{
public:
    // Starts once `mainWindow` has first been painted; a child of it. Made before the
    // window is first shown: a platform may paint a window as it shows it.
    explicit FirstVisitPreparation(QWidget *mainWindow);
    // Drops the pictures it prepared that no page has taken.
    ~FirstVisitPreparation() override;

    bool isFinished() const { return m_planned && stepsLeft() == 0; }
    // After the first step: the steps not yet run. The last ten decode the pictures, one
    // page each, in the order of the bodies.
    int stepsLeft() const { return int(m_steps.size() - m_next); }

    // Runs the next step at once; false when none is left.
    bool runStep();

    // Called after every step that the event loop runs (tests and benchmarks).
    std::function<void()> afterStep;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void plan();

    QWidget *m_window;
    QTimer m_timer;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    bool m_planned = false;
};

} // namespace Skyvane
