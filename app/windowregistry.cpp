// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "windowregistry.h"

#include "screens/windowbuilder.h"

#include <QMainWindow>

namespace Skyvane {

WindowRegistry::WindowRegistry(Created created)
    : m_created(std::move(created))
{ }

WindowRegistry::~WindowRegistry() = default;

QMainWindow *WindowRegistry::window(WindowId id)
{
    auto &slot = m_windows[windowIndex(id)];
    if (!slot) {
        slot = buildWindow(windowDefinition(id));
        if (m_created)
            m_created(id, slot.get());
    }
    return slot.get();
}

bool WindowRegistry::isCreated(WindowId id) const
{
    return m_windows[windowIndex(id)] != nullptr;
}

void WindowRegistry::show(WindowId id)
{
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
    for (auto &w : m_windows) {
        if (w)
            w->close();
    }
}

} // namespace Skyvane
