// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The platform the program asks Qt for, before the QApplication exists: xcb in a Wayland
// session where X11 is there too, and nothing where the person chose a platform, read from the
// arguments as Qt reads them. (Qt itself lets -platform win over QT_QPA_PLATFORM, so the
// arguments make no difference that the running program could show; tests/e2e/test_wayland.py
// shows where the main window goes.)

#include "app/platformchoice.h"

#include <QTest>

#include <vector>

using Skyvane::PlatformEnvironment;

Q_DECLARE_METATYPE(PlatformEnvironment)

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<PlatformEnvironment>("environment");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("platform"); // empty: none set

    const PlatformEnvironment both{{}, "wayland-0", {}, ":0"};
    PlatformEnvironment sessionOnly{{}, {}, "wayland", ":0"};
    PlatformEnvironment emptyChoice = both;
    emptyChoice.qpaPlatform = "";
    PlatformEnvironment chosen = both;
    chosen.qpaPlatform = "wayland";
    PlatformEnvironment emptyDisplay = both;
    emptyDisplay.display = "";
    const PlatformEnvironment x11Session{{}, {}, "x11", ":0"};

    const auto row = [](const char *name, const PlatformEnvironment &environment,
                         const QByteArray &line, const QByteArray &platform) {
        QByteArrayList arguments{"skyvane"};
        if (!line.isEmpty())
            arguments += line.split(' ');
        QTest::newRow(name) << environment << arguments << platform;
    };
    row("Wayland and X11", both, {}, "xcb");
    row("a session that says Wayland", sessionOnly, {}, "xcb");
    row("an empty QT_QPA_PLATFORM is none", emptyChoice, {}, "xcb");
    row("Qt's other options", both, "-style fusion -qwindowtitle Sky", "xcb");
    row("-platform as a window title", both, "-qwindowtitle -platform", "xcb");
    row("-platform without a value", both, "-platform", "xcb");
    row("-platform=NAME is not Qt's", both, "-platform=wayland", "xcb");
    row("the person's QT_QPA_PLATFORM", chosen, {}, {});
    row("the person's -platform", both, "-style fusion -platform wayland", {});
    row("the person's --platform", both, "--platform wayland", {});
    row("no X11", PlatformEnvironment{{}, "wayland-0", {}, {}}, {}, {});
    row("an empty DISPLAY", emptyDisplay, {}, {});
    row("an X11 session", x11Session, {}, {});
}

void TestPlatformChoice::choice()
{
    QFETCH(PlatformEnvironment, environment);
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, platform);

    std::vector<const char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    const auto set = Skyvane::platformToSet(environment, int(argv.size()), argv.data());
    QCOMPARE(set.value_or(QByteArray()), platform);
}

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
