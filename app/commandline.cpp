// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The command line: the program's own two options, and Qt's, let through exactly in the
// forms that Qt takes out of argv.

#include "app/commandline.h"

#include "app/console.h"

#include <QGuiApplication>

#ifndef SKYVANE_VERSION
#error "SKYVANE_VERSION comes from the build: the project version as the program shows it"
#endif

namespace Skyvane {

namespace {

enum class Takes {
    Nothing,       // -reverse
    Value,         // -platform NAME; "-platform=NAME" is left in argv
    ValueOrJoined, // -style NAME or -style=NAME
};

struct QtOption
{
    const char *name;
    Takes takes;
};

// The options that QApplication takes out of argv in Qt 6.4, with one dash or two, and the
// forms it takes them in: QCoreApplication, QGuiApplication (-geometry, -title and -icon
// only on the xcb platform), QApplication, and the xcb platform. Anything else is left in
// argv, where Qt ignores it.
constexpr QtOption QtOptions[] = {
    {"platform", Takes::Value},
    {"platformpluginpath", Takes::Value},
    {"platformtheme", Takes::Value},
    {"plugin", Takes::Value},
    {"qwindowgeometry", Takes::Value},
    {"qwindowicon", Takes::Value},
    {"qwindowtitle", Takes::Value},
    {"session", Takes::Value},
    {"reverse", Takes::Nothing},
    {"testability", Takes::Nothing},
    {"style", Takes::ValueOrJoined},
    {"stylesheet", Takes::ValueOrJoined},
    {"widgetcount", Takes::Nothing},
    {"qmljsdebugger", Takes::ValueOrJoined},
    // xcb; on another platform they stay in argv and readLeftovers refuses them.
    {"geometry", Takes::Value},
    {"title", Takes::Value},
    {"icon", Takes::Value},
    {"display", Takes::Value},
    {"name", Takes::Value},
    {"visual", Takes::Value},
    {"nograb", Takes::Nothing},
    {"dograb", Takes::Nothing},
};

const QtOption *qtOption(QStringView name)
{
    for (const QtOption &option : QtOptions) {
        if (name == QLatin1StringView(option.name))
            return &option;
    }
    return nullptr;
}

CommandLine refuse(const QString &error)
{
    return {CommandLine::Action::Refuse, error};
}

// An answer that could not be written is a failure, as with any command-line tool.
int printed(AnswerRoute route)
{
    return route == AnswerRoute::Failed ? 1 : 0;
}

// Prints what the command line asks for, through this system's console (on Windows the
// program may have no standard stream to print to: console.h), and gives the exit status.
std::optional<int> respondTo(const CommandLine &line)
{
    Console &console = systemConsole();
    switch (line.action) {
    case CommandLine::Action::Run:
        return std::nullopt;
    case CommandLine::Action::Help:
        return printed(answer(console, Stream::Output, usageText()));
    case CommandLine::Action::Version:
        return printed(answer(console, Stream::Output, versionText()));
    case CommandLine::Action::Refuse:
        answer(
            console, Stream::Error, QStringLiteral("skyvane: %1\n").arg(line.error) + usageText());
        return 2;
    }
    return std::nullopt;
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    bool help = false;
    bool version = false;
    bool display = false;
    // The first argument is the program itself; an empty list (possible through exec) too.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The program opens no files: any other argument is a mistake.
        if (!argument.startsWith(u'-'))
            return refuse(QStringLiteral("Unexpected argument '%1'.").arg(argument));
        // As Qt reads them: one dash or two, and a value after '=' only where Qt takes one.
        QStringView name = QStringView(argument).sliced(argument.startsWith(u"--") ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const bool joined = equals >= 0;
        if (joined)
            name.truncate(equals);

        const QtOption *qt = qtOption(name);
        const bool own = name == u"h" || name == u"help" || name == u"v" || name == u"version";
        if (!own && !qt)
            return refuse(QStringLiteral("Unknown option '%1'.").arg(argument));
        const Takes takes = qt ? qt->takes : Takes::Nothing;
        if (joined && takes == Takes::Nothing)
            return refuse(QStringLiteral("Unexpected value in '%1'.").arg(argument));
        if (joined && takes == Takes::Value) {
            const QString message = QStringLiteral("Unknown option '%1': Qt takes the value "
                                                   "of -%2 after a space.");
            return refuse(message.arg(argument, name));
        }
        if (!joined && takes != Takes::Nothing) {
            if (i + 1 == arguments.size())
                return refuse(QStringLiteral("Missing value after '%1'.").arg(argument));
            ++i;
        }
        help = help || name == u"h" || name == u"help";
        version = version || name == u"v" || name == u"version";
        display = display || name == u"display";
    }
    if (help)
        return {CommandLine::Action::Help, {}};
    if (version)
        return {CommandLine::Action::Version, {}};
    return {CommandLine::Action::Run, {}, display};
}

CommandLine readLeftovers(const QStringList &arguments, const QString &platform)
{
    if (arguments.size() < 2)
        return {};
    const QString message
        = QStringLiteral("Unknown option '%1': Qt does not take it on the %2 platform.");
    return refuse(message.arg(arguments.at(1), platform));
}

QString usageText()
{
#ifdef Q_OS_WIN
    // Windows has neither X11's -display nor manual pages.
    constexpr auto QtOptionsLine = "-qwindowgeometry GEOMETRY and -reverse.\n";
#else
    constexpr auto QtOptionsLine
        = "-display DISPLAY, -qwindowgeometry GEOMETRY and -reverse. See skyvane(1).\n";
#endif
    return QStringLiteral(
               "Usage: skyvane [-h | --help] [-v | --version] [QT-OPTION...]\n"
               "Velbrook Skyvane: pictures and facts about the Sun and the nine planets.\n"
               "\n"
               "  -h, --help     show this help and exit\n"
               "  -v, --version  show the version and exit\n"
               "\n"
               "Qt's own options are accepted too, such as -platform NAME, -style NAME,\n")
        + QLatin1StringView(QtOptionsLine);
}

QString versionText()
{
    return QStringLiteral("skyvane " SKYVANE_VERSION "\n");
}

std::optional<int> answerCommandLine(const CommandLine &line)
{
    return respondTo(line);
}

std::optional<int> answerLeftovers()
{
    return respondTo(readLeftovers(QCoreApplication::arguments(), QGuiApplication::platformName()));
}

} // namespace Skyvane
