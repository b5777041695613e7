// SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
// SPDX-License-Identifier: MIT

// The floor for start-up: a bare QApplication showing one fixed-size window with a menu bar
// and the same eighteen controls as the main window (three group boxes, five labels, ten
// push buttons) as plain Qt widgets at the same places, in Qt's default style and font.
// Ends right after the first paint, like startup_app.
//
// Built a second time as skyvane_bench_startup_floor_icon, which also gives the
// application the program's name and window icon (Skyvane::applyIdentity): that shows how
// much of the difference from the program is the icon.

#include "common.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#ifdef SKYVANE_BENCH_WITH_IDENTITY
#include "app/identity.h"
#endif

namespace {

QLabel *label(QWidget *parent, const QRect &rect, const char *text)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(rect);
    return l;
}

QGroupBox *frame(QWidget *parent, const QRect &rect, const char *title)
{
    auto *g = new QGroupBox(QString::fromLatin1(title), parent);
    g->setGeometry(rect);
    return g;
}

void button(QWidget *parent, const QRect &rect, const char *text)
{
    (new QPushButton(QString::fromLatin1(text), parent))->setGeometry(rect);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
#ifdef SKYVANE_BENCH_WITH_IDENTITY
    Skyvane::applyIdentity();
#endif

    Bench::PaintWait painted;
    painted.arm(nullptr);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    auto *client = new QWidget(&window);
    client->setFixedSize(588, 372);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Pixel rectangles of the main window's controls.
    QGroupBox *disclaimer = frame(client, {208, 240, 369, 65}, "Disclaimer");
    label(disclaimer, {8, 16, 353, 41},
        "Velbrook while dedicated to providing free and reliable educational tools holds no "
        "responsibility for its tools accuracy on the information or the images it "
        "provides.");
    QGroupBox *instructions = frame(client, {0, 216, 201, 145}, "Instructions");
    label(instructions, {8, 16, 185, 121},
        "In  this version , you can click on the buttons above and information will be "
        "displayed about the sun and the  planets in the solar system.");
    QGroupBox *navigation = frame(client, {0, 40, 585, 145}, "Navigation");
    button(navigation, {408, 80, 169, 25}, "Pluto");
    button(navigation, {408, 48, 169, 25}, "Neptune");
    button(navigation, {408, 16, 169, 25}, "Uranus");
    button(navigation, {208, 112, 177, 25}, "Saturn");
    button(navigation, {208, 80, 177, 25}, "Jupiter");
    button(navigation, {208, 48, 177, 25}, "Mars");
    button(navigation, {208, 16, 177, 25}, "Earth");
    button(navigation, {8, 80, 177, 25}, "Venus");
    button(navigation, {8, 48, 177, 25}, "Mercury");
    button(navigation, {8, 16, 177, 25}, "The Sun");
    label(client, {376, 312, 209, 57},
        "Velbrook would like to thank NSSDC for the free usage of their images included "
        "with this program. Visit them online at nssdc.gsfc.nasa.gov/photo_gallery");
    label(client, {376, 192, 209, 41},
        "Visit us online at www.velbrook.example for more free programs and free 24/7 "
        "computer support.");
    label(client, {0, 8, 281, 25}, "Velbrook Skyvane");

    window.show();
    const qint64 at = painted.wait();
    Bench::record({{"case", "startup"}}, {{"painted_ns", at}});
    return 0;
}
