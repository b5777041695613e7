// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <exception>

namespace Skyvane {

// A failure that a command does not handle. It ends the command and reaches the user
// through Application::run, which reports it and ends the program.
class Failure : public std::exception
{
public:
    explicit Failure(QString message)
        : m_message(std::move(message))
    { }

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "Skyvane::Failure"; }

private:
    QString m_message;
};

} // namespace Skyvane
