// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "windowregistry.h"

#include <QMainWindow>

namespace Skyvane {

WindowRegistry::WindowRegistry(CommandHandler run, Definitions definitions)
    : m_run(std::move(run))
    , m_definitions(std::move(definitions))
{ }

WindowRegistry::~WindowRegistry() = default;

// Builds the window from its definition on first request and keeps it in its slot; an empty window
// pointer marks the slot as unbuilt, so later calls return the same window and text box.
BuiltWindow &WindowRegistry::built(WindowId id)
{
    BuiltWindow &slot = m_windows[windowIndex(id)];
    if (!slot.window)
        slot = buildWindow(m_definitions(id), m_run);
    return slot;
}

QMainWindow *WindowRegistry::window(WindowId id)
{
    return built(id).window.get();
}

QPlainTextEdit *WindowRegistry::textBox(WindowId id)
{
    return built(id).textBox;
}

bool WindowRegistry::isCreated(WindowId id) const
{
    // Only looks: unlike window() and textBox(), it never builds.
    return m_windows[windowIndex(id)].window != nullptr;
}

void WindowRegistry::show(WindowId id)
{
    // Goes through window(), so showing an unbuilt window builds it first.
    QMainWindow *w = window(id);
    w->show();
    w->raise();
    w->activateWindow();
}

void WindowRegistry::hide(WindowId id)
{
    window(id)->hide();
}

void WindowRegistry::closeAll()
{
    // Skips empty slots, so closing never builds a window.
    for (const BuiltWindow &w : m_windows) {
        if (w.window)
            w.window->close();
    }
}

} // namespace Skyvane
