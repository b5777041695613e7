// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#pragma once

// The program's frame, run in-process: its message boxes answered by FakeDialogs, which
// records what they were asked and how the program ended.

#include "app/application.h"
#include "app/dialogs.h"

#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace Skyvane::Test {

class FakeDialogs : public Dialogs
{
public:
    bool quitAnswer = false;
    int quitQuestions = 0;
    QStringList reports;
    // Called while the report is "open", to look at the windows behind it.
    std::function<void()> onReport;
    // The exit statuses the program ended with, through recordEnding().
    std::vector<int> endings;

    bool confirmQuit(QWidget *) override
    {
        ++quitQuestions;
        return quitAnswer;
    }
    void reportFailure(QWidget *, const QString &message) override
    {
        reports << message;
        if (onReport)
            onReport();
    }
    Application::Ending recordEnding()
    {
        return [this](int status) { endings.push_back(status); };
    }
};

// An application whose body files are read from a fresh, empty folder.
struct TestApp
{
    FakeDialogs dialogs;
    QTemporaryDir dir;
    Application app{dialogs, dir.path(), dialogs.recordEnding()};
};

} // namespace Skyvane::Test
