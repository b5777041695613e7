// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// Which way an answer to the command line takes, in each situation a Windows program can be
// started in: Windows itself cannot be had here, and Wine always hands its own standard
// output to a program, so the choice is tested against a console that plays the system.

#include "app/console.h"

#include <QTest>

using namespace Skyvane;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Skyvane::Stream)
Q_DECLARE_METATYPE(Skyvane::AnswerRoute)

namespace {

class ScriptedConsole final : public Console
{
public:
    bool handle = false;   // a standard handle was handed down
    bool writable = false; // and it takes what is written
    bool parent = false;   // the process that started the program has a console
    QStringList tried;     // every write and box, in order
    QString shown;         // the text where it went

    bool hasStandardHandle(Stream) override { return handle; }
    bool writeStandard(Stream stream, const QString &text) override
    {
        tried << (stream == Stream::Output ? u"standard output"_s : u"standard error"_s);
        return take(writable, text);
    }
    bool attachParentConsole() override { return parent; }
    bool writeConsole(const QString &text) override
    {
        tried << u"console"_s;
        return take(true, text);
    }
    void showMessageBox(const QString &text, bool error) override
    {
        tried << (error ? u"error box"_s : u"information box"_s);
        take(true, text);
    }

private:
    bool take(bool ok, const QString &text)
    {
        if (ok)
            shown = text;
        return ok;
    }
};

} // namespace

class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void route_data();
    void route();
};

void TestConsole::route_data()
{
    QTest::addColumn<bool>("handle");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("parent");
    QTest::addColumn<Stream>("stream");
    QTest::addColumn<AnswerRoute>("route");
    QTest::addColumn<QStringList>("tried");

    const auto Out = Stream::Output;
    const auto Err = Stream::Error;
    QTest::newRow("> file or | more, from a console")
        << true << true << true << Out << AnswerRoute::Standard
        << QStringList{u"standard output"_s};
    QTest::newRow("a pipe, no console (Linux, Wine, a script)")
        << true << true << false << Err << AnswerRoute::Standard
        << QStringList{u"standard error"_s};
    QTest::newRow("cmd.exe or PowerShell, not redirected")
        << false << false << true << Out << AnswerRoute::ParentConsole << QStringList{u"console"_s};
    QTest::newRow("a refusal in cmd.exe")
        << false << false << true << Err << AnswerRoute::ParentConsole << QStringList{u"console"_s};
    QTest::newRow("a handle that takes nothing")
        << true << false << true << Out << AnswerRoute::ParentConsole
        << QStringList{u"standard output"_s, u"console"_s};
    QTest::newRow("Explorer or a shortcut: --help")
        << false << false << false << Out << AnswerRoute::MessageBox
        << QStringList{u"information box"_s};
    QTest::newRow("Explorer or a shortcut: a refusal")
        << false << false << false << Err << AnswerRoute::MessageBox << QStringList{u"error box"_s};
}

void TestConsole::route()
{
    QFETCH(bool, handle);
    QFETCH(bool, writable);
    QFETCH(bool, parent);
    QFETCH(Stream, stream);
    QFETCH(AnswerRoute, route);
    QFETCH(QStringList, tried);

    ScriptedConsole console;
    console.handle = handle;
    console.writable = writable;
    console.parent = parent;
    const QString text = QStringLiteral("skyvane 1.00\n");
    QCOMPARE(answer(console, stream, text), route);
    QCOMPARE(console.tried, tried);
    QCOMPARE(console.shown, text);
}

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
