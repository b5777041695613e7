#pragma once

// Answers the program's message boxes in-process and records what they were asked.

#include "app/dialogs.h"

#include <QStringList>

namespace Skyvane::Test {

class FakeDialogs : public Dialogs
{
public:
    bool quitAnswer = false;
    int quitQuestions = 0;
    QStringList reports;
    // Called while the report is "open", to look at the windows behind it.
    std::function<void()> onReport;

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
};

} // namespace Skyvane::Test
