// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <optional>

namespace Skyvane {

// A failure that a command does not handle. The command stops where it failed and returns
// it; Application::run reports it to the user and ends the program.
struct Failure
{
    QString message;
};

// What a command returns: nothing when it ran to its end.
using Outcome = std::optional<Failure>;

} // namespace Skyvane
