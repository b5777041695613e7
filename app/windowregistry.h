// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The one instance of each of the eleven windows. A window is built from its definition
// the first time anything asks for it and then lives, hidden or shown, until the end.

#include "screens/windows.h"

#include <array>
#include <functional>
#include <memory>

class QMainWindow;

namespace Skyvane {

class WindowRegistry
{
public:
    // Called once per window, right after it is built, to attach its commands.
    using Created = std::function<void(WindowId, QMainWindow *)>;

    explicit WindowRegistry(Created created = {});
    ~WindowRegistry();

    QMainWindow *window(WindowId id);
    bool isCreated(WindowId id) const;
    void show(WindowId id);
    void hide(WindowId id);
    // Closes every window built so far.
    void closeAll();

private:
    Created m_created;
    std::array<std::unique_ptr<QMainWindow>, WindowCount> m_windows;
};

} // namespace Skyvane
