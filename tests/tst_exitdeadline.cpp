// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The deadline of the program's teardown, in a child process (this executable started
// again with --child): a teardown that hangs ends with the program's status, one that
// finishes calls the deadline off and ends as it would have.

#include "app/exitdeadline.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <cstring>
#include <thread>

using namespace std::chrono_literals;

namespace {

// What the child does: "hang" starts a short deadline and never ends by itself; "finish"
// starts a deadline longer than any test and returns 0 at once.
int child(const char *teardown)
{
    Skyvane::ExitDeadline deadline;
    if (std::strcmp(teardown, "hang") == 0) {
        deadline.start(7, 50ms);
        for (;;)
            std::this_thread::sleep_for(1h);
    }
    deadline.start(7, 24h);
    return 0;
}

} // namespace

class TestExitDeadline : public QObject
{
    Q_OBJECT

private slots:
    void statusOfTheChild_data();
    void statusOfTheChild();
};

void TestExitDeadline::statusOfTheChild_data()
{
    QTest::addColumn<QString>("teardown");
    QTest::addColumn<int>("status");
    QTest::newRow("a teardown that hangs ends with the program's status") << "hang" << 7;
    QTest::newRow("a teardown that finishes calls the deadline off") << "finish" << 0;
}

void TestExitDeadline::statusOfTheChild()
{
    QFETCH(QString, teardown);
    QFETCH(int, status);
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), teardown});
    // Neither child ends unless the deadline does its part: on failure, this wait runs out.
    const bool ended = process.waitForFinished(120'000);
    if (!ended)
        process.kill();
    QVERIFY2(ended, "the child did not end");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2]);
    QCoreApplication app(argc, argv);
    TestExitDeadline test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exitdeadline.moc"
