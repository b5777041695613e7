// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

#include "app/commandline.h"

#include "app/console.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

#ifndef SKYVANE_VERSION
#error "SKYVANE_VERSION comes from the build: the project version as the program shows it"
#endif

namespace Skyvane {

namespace {

// The options that QApplication takes out of argv in Qt 6 (QCoreApplication, QGuiApplication,
// QApplication and the xcb platform), so that they pass here untouched. Like Qt, the parser
// takes them with one dash or two.
constexpr const char *QtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme",
    "plugin", "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle", "title",
    "session", "style", "stylesheet", "display", "name", "visual", "qmljsdebugger"};
constexpr const char *QtFlags[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

// On Windows the program may have no standard stream to print to (console.h).
void print(std::FILE *stream, const QString &text)
{
    answer(systemConsole(), stream == stdout ? Stream::Output : Stream::Error, text);
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char *name : QtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("x")));
    for (const char *name : QtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // The first argument is the program itself; an empty list (possible through exec) too.
    QStringList all = arguments;
    if (all.isEmpty())
        all.append(QStringLiteral("skyvane"));
    if (!parser.parse(all))
        return {CommandLine::Action::Refuse, parser.errorText()};
    // The program opens no files: any other argument is a mistake.
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return {CommandLine::Action::Refuse,
            QStringLiteral("Unexpected argument '%1'.").arg(extra.constFirst())};
    if (parser.isSet(help))
        return {CommandLine::Action::Help, {}};
    if (parser.isSet(version))
        return {CommandLine::Action::Version, {}};
    return {};
}

QString usageText()
{
    return QStringLiteral(
        "Usage: skyvane [-h | --help] [-v | --version] [QT-OPTION...]\n"
        "Velbrook Skyvane: pictures and facts about the Sun and the nine planets.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "\n"
        "Qt's own options are accepted too, such as -platform NAME, -style NAME,\n"
        "-display DISPLAY, -qwindowgeometry GEOMETRY and -reverse. See skyvane(1).\n");
}

QString versionText()
{
    return QStringLiteral("skyvane " SKYVANE_VERSION "\n");
}

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    const CommandLine line = readCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Run:
        return std::nullopt;
    case CommandLine::Action::Help:
        print(stdout, usageText());
        return 0;
    case CommandLine::Action::Version:
        print(stdout, versionText());
        return 0;
    case CommandLine::Action::Refuse:
        print(stderr, QStringLiteral("skyvane: %1\n").arg(line.error) + usageText());
        return 2;
    }
    return std::nullopt;
}

} // namespace Skyvane
