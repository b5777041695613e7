// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// How the program reads its command line before Qt starts: --help and --version are
// answered, Qt's own options pass in exactly the forms Qt takes them (QApplication then
// takes them all out of argv, and leaves the forms refused here), anything else is refused
// with a message that names it, and what Qt leaves is refused once it has started.
// (tests/e2e/test_command_line.py runs the real program.)

#include "app/commandline.h"

#include <QApplication>
#include <QTest>

using Skyvane::CommandLine;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void anXServerNamed_data();
    void anXServerNamed();
    void qtTakesWhatPassesAndLeavesWhatIsRefused();
    void texts();
};

void TestCommandLine::read_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("named"); // a refusal names what it refuses

    using A = CommandLine::Action;
    const auto row = [](const char *name, const QString &line, A action, const QString &named) {
        QStringList arguments{QStringLiteral("skyvane")};
        if (!line.isEmpty())
            arguments += line.split(QLatin1Char(' '));
        QTest::newRow(name) << arguments << action << named;
    };
    row("nothing", {}, A::Run, {});
    row("--help", "--help", A::Help, {});
    row("-h", "-h", A::Help, {});
    row("--version", "--version", A::Version, {});
    row("-v", "-v", A::Version, {});
    row("help before version", "--version --help", A::Help, {});
    row("version among Qt options", "-style fusion --version -reverse", A::Version, {});

    // Qt's options, each form QApplication takes.
    row("-platform NAME", "-platform offscreen", A::Run, {});
    row("--platform NAME", "--platform offscreen", A::Run, {});
    row("-style=NAME", "-style=fusion", A::Run, {});
    row("--stylesheet=FILE", "--stylesheet=look.qss", A::Run, {});
    row("-stylesheet FILE", "-stylesheet look.qss", A::Run, {});
    row("-qmljsdebugger=PORT", "-qmljsdebugger=port:0", A::Run, {});
    row("X11 options", "-display :1 -geometry 640x480+0+0 -name sky -nograb", A::Run, {});
    row("window options", "-qwindowgeometry 100x100 -qwindowtitle Sky -reverse", A::Run, {});
    row("a value that starts with a dash", "-qwindowtitle -sky-", A::Run, {});
    row("session restore", "-session 10abc", A::Run, {});
    row("plugins", "-platformpluginpath /p -platformtheme gtk3 -plugin evdevtouch", A::Run, {});

    // Qt takes these only with the value after a space, and a flag with no value at all.
    row("-platform=NAME", "-platform=xcb", A::Refuse, "'-platform=xcb'");
    row("--platform=NAME", "--platform=xcb", A::Refuse, "'--platform=xcb'");
    row("-display=DISPLAY", "-display=:1", A::Refuse, "'-display=:1'");
    row("-session=ID", "-session=x", A::Refuse, "'-session=x'");
    row("-qwindowtitle=TITLE", "-qwindowtitle=Sky", A::Refuse, "'-qwindowtitle=Sky'");
    row("-reverse=VALUE", "-reverse=1", A::Refuse, "'-reverse=1'");
    row("three dashes", "---platform xcb", A::Refuse, "'---platform'");
    row("Qt's case only", "-Platform xcb", A::Refuse, "'-Platform'");

    row("unknown long option", "--frobnicate", A::Refuse, "frobnicate");
    row("unknown short option", "-x", A::Refuse, "'-x'");
    row("unknown among good ones", "-style fusion --frobnicate", A::Refuse, "frobnicate");
    row("unknown after --help", "--help --frobnicate", A::Refuse, "frobnicate");
    row("options run together", "-hv", A::Refuse, "hv");
    row("a file name", "Mars.txt", A::Refuse, "Mars.txt");
    row("--", "-- --help", A::Refuse, "'--'");
    row("a lone dash", "-", A::Refuse, "'-'");
    row("a Qt option without its value", "-platform", A::Refuse, "platform");
    row("a value for --version", "--version=2", A::Refuse, "version");
}

void TestCommandLine::read()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, named);

    const CommandLine line = Skyvane::readCommandLine(arguments);
    QCOMPARE(line.action, action);
    if (action == CommandLine::Action::Refuse)
        QVERIFY2(line.error.contains(named), qPrintable(line.error));
    else
        QCOMPARE(line.error, QString());
}

void TestCommandLine::anXServerNamed_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("display");

    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("-display") << u"-display :1"_s << true;
    QTest::newRow("--display") << u"--display :1"_s << true;
    QTest::newRow("among other options") << u"-style fusion -display :9 -reverse"_s << true;
    QTest::newRow("as the value of another option") << u"-qwindowtitle -display"_s << false;
    QTest::newRow("another platform's option") << u"-platform wayland"_s << false;
}

// Qt's -display names the X server the person wants (platformchoice.h).
void TestCommandLine::anXServerNamed()
{
    QFETCH(QString, line);
    QFETCH(bool, display);

    QStringList arguments{u"skyvane"_s};
    if (!line.isEmpty())
        arguments += line.split(u' ');
    const CommandLine read = Skyvane::readCommandLine(arguments);
    QCOMPARE(read.action, CommandLine::Action::Run);
    QCOMPARE(read.display, display);
}

void TestCommandLine::qtTakesWhatPassesAndLeavesWhatIsRefused()
{
    // Qt's options in the forms that pass the program's check are the ones QApplication
    // takes out of argv, so none is left over; the forms refused, it leaves. (Those of the
    // X11 platform, -display, -geometry, -title, -icon, -name, -visual, -nograb and -dograb,
    // are taken only when it is the platform: here they are left over.)
    const QByteArrayList passing{"-platform", "offscreen", "-platformpluginpath", "/none",
        "--platformtheme", "none", "-plugin", "none", "--style", "Fusion", "-style=Fusion",
        "-stylesheet", "/none.qss", "--stylesheet=/none.qss", "-qwindowgeometry", "9x9",
        "-qwindowtitle", "Sky", "-qwindowicon", "none", "-session", "s", "-reverse",
        "--widgetcount", "-qmljsdebugger=port:0"};
    const QByteArrayList refused{"-platform=xcb", "--qwindowtitle=Sky", "-session=x", "-reverse=1",
        "-plugin=none", "---style"};
    QByteArrayList given{"skyvane"};
    given += passing;
    QStringList arguments;
    for (const QByteArray &argument : given)
        arguments.append(QString::fromLatin1(argument));
    QCOMPARE(Skyvane::readCommandLine(arguments).action, CommandLine::Action::Run);
    for (const QByteArray &argument : refused) {
        const QStringList line{u"skyvane"_s, QString::fromLatin1(argument)};
        QCOMPARE(Skyvane::readCommandLine(line).action, CommandLine::Action::Refuse);
    }

    const QByteArrayList x11{"-display", ":1", "-nograb"};
    given += refused + x11;
    std::vector<char *> argv;
    for (QByteArray &argument : given)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(given.size());
    const QApplication app(argc, argv.data());
    QCOMPARE(QByteArrayList(argv.begin(), argv.begin() + argc),
        QByteArrayList{"skyvane"} + refused + x11);

    // What Qt left is refused once it has started, naming the first of it.
    const CommandLine left
        = Skyvane::readLeftovers(QCoreApplication::arguments(), QGuiApplication::platformName());
    QCOMPARE(left.action, CommandLine::Action::Refuse);
    QVERIFY2(left.error.contains(u"'-platform=xcb'"), qPrintable(left.error));
    QVERIFY2(left.error.contains(u"offscreen"), qPrintable(left.error));
    QCOMPARE(Skyvane::readLeftovers({u"skyvane"_s}, u"xcb"_s).action, CommandLine::Action::Run);
}

void TestCommandLine::texts()
{
    QCOMPARE(Skyvane::versionText(), QStringLiteral("skyvane " SKYVANE_VERSION "\n"));

    const QString usage = Skyvane::usageText();
    QVERIFY2(usage.startsWith(QStringLiteral("Usage: skyvane ")), qPrintable(usage));
    for (const char *option : {"--help", "--version", "-platform"})
        QVERIFY2(usage.contains(QLatin1String(option)), option);
    QVERIFY(usage.endsWith(QLatin1Char('\n')));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
