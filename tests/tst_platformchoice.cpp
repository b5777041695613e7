// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The platform the program asks Qt for, before the QApplication exists: xcb and then Wayland
// in a Wayland session where X11 is there too, and nothing where the person chose a platform;
// xcb alone where the person named an X server with -display.
// (Qt itself lets -platform win over QT_QPA_PLATFORM; tests/e2e/test_wayland.py shows where
// the main window goes, also where DISPLAY names no X server.)

#include "app/platformchoice.h"

#include <QTest>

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
    PlatformEnvironment displayOption = both;
    displayOption.displayOption = true;
    PlatformEnvironment displayOptionAlone{{}, "wayland-0", {}, {}};
    displayOptionAlone.displayOption = true;
    PlatformEnvironment displayOptionPlatform = chosen;
    displayOptionPlatform.displayOption = true;
    PlatformEnvironment displayOptionX11 = x11Session;
    displayOptionX11.displayOption = true;

    const auto row
        = [](const char *name, const PlatformEnvironment &environment, const QByteArray &platform) {
              QTest::newRow(name) << environment << platform;
          };
    // X11 first; Wayland where the DISPLAY leads to no X server.
    row("Wayland and X11", both, "xcb;wayland");
    row("a session that says Wayland", sessionOnly, "xcb;wayland");
    row("an empty QT_QPA_PLATFORM is none", emptyChoice, "xcb;wayland");
    row("the person's QT_QPA_PLATFORM", chosen, {});
    row("no X11", PlatformEnvironment{{}, "wayland-0", {}, {}}, {});
    row("an empty DISPLAY", emptyDisplay, {});
    row("an X11 session", x11Session, {});
    // The X server the person named with -display, or none: never Wayland in its place.
    row("the person's -display", displayOption, "xcb");
    row("the person's -display, no DISPLAY", displayOptionAlone, "xcb");
    row("the person's -display and QT_QPA_PLATFORM", displayOptionPlatform, {});
    row("the person's -display in an X11 session", displayOptionX11, {});
}

void TestPlatformChoice::choice()
{
    QFETCH(PlatformEnvironment, environment);
    QFETCH(QByteArray, platform);

    const auto set = Skyvane::platformToSet(environment);
    QCOMPARE(set.value_or(QByteArray()), platform);
}

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
