#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Takes the README's screenshots of a built program: the main window and the Mars page,
each cropped to the window with its title bar and frame, in a private X server (Xvfb) with
the Openbox window manager. Builds nothing.

    tools/screenshots.py [--out DIR] [--pages DIR] [PROGRAM]

PROGRAM is the built executable, with its body text files beside it; by default
build/release/bin/skyvane, else build/default/bin/skyvane. Writes docs/screenshot-main.png
and docs/screenshot-mars.png (with --out, into DIR instead); with --pages, also every page, each opened from the main
window in turn, as DIR/page-NN-NAME.png (to look over all ten texts and pictures at once).
Needs Xvfb, Openbox, xdotool and ImageMagick, which scripts/test.sh installs."""

import argparse
import os
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from harness import MAIN_TITLE, PAGE_TITLES, Desktop, Program, wait_for  # noqa: E402

DEFAULT_PROGRAMS = ["build/release/bin/skyvane", "build/default/bin/skyvane"]
MARS_ROW = PAGE_TITLES.index("Mars")


def capture(desktop, wid, path):
    """Saves the framed window once two captures in a row agree, so that the picture is
    of the window fully drawn. Without time stamps, so that an unchanged window gives an
    unchanged file."""
    last = []

    def settled():
        desktop.run("import", "-window", str(wid), "-frame",
                    "-define", "png:exclude-chunks=date,time", path)
        with open(path, "rb") as f:
            data = f.read()
        agreed = data == (last[0] if last else None)
        last[:] = [data]
        return agreed

    wait_for(settled, timeout=20, what=f"a steady picture of window {wid}")


def capture_pages(desktop, main_window, directory):
    """Opens every page from the main window in turn (Tab to its button, Space) and goes
    back with Back, which has the focus on a page; the main window keeps the focus on the
    button pressed last, so one more Tab reaches the next."""
    os.makedirs(directory, exist_ok=True)
    written = []
    for row, title in enumerate(PAGE_TITLES):
        desktop.activate(main_window)
        desktop.key(main_window, *(["Tab"] if row else []), "space")
        page = desktop.window("Velbrook Skyvane - " + title)
        desktop.activate(page)
        name = title.lower().replace(" ", "-")
        path = os.path.join(directory, f"page-{row + 1:02d}-{name}.png")
        capture(desktop, page, path)
        written.append(path)
        desktop.key(page, "space")
        desktop.no_window("Velbrook Skyvane - " + title)
    return written


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--out", metavar="DIR")
    parser.add_argument("--pages", metavar="DIR")
    parser.add_argument("program", nargs="?")
    args = parser.parse_args()
    if args.program:
        program = os.path.abspath(args.program)
    else:
        found = [p for p in DEFAULT_PROGRAMS if os.path.isfile(os.path.join(ROOT, p))]
        if not found:
            sys.exit("No built program in " + " or ".join(DEFAULT_PROGRAMS)
                     + ": build it first (scripts/run.sh or scripts/test.sh).")
        program = os.path.join(ROOT, found[0])
    docs = os.path.abspath(args.out) if args.out else os.path.join(ROOT, "docs")
    os.makedirs(docs, exist_ok=True)
    written = [os.path.join(docs, name)
               for name in ("screenshot-main.png", "screenshot-mars.png")]

    desktop = Desktop()
    try:
        with tempfile.TemporaryDirectory() as elsewhere:
            running = Program(desktop, program, elsewhere)
            try:
                main_window = desktop.window(MAIN_TITLE)
                desktop.activate(main_window)
                desktop.run("xdotool", "mousemove", "0", "0")  # no hover highlight
                capture(desktop, main_window, os.path.join(docs, "screenshot-main.png"))

                desktop.key(main_window, *["Tab"] * MARS_ROW, "space")
                page = desktop.window("Velbrook Skyvane - Mars")
                desktop.activate(page)
                capture(desktop, page, os.path.join(docs, "screenshot-mars.png"))
                if args.pages:
                    desktop.key(page, "space")  # Back
                    desktop.no_window("Velbrook Skyvane - Mars")
                    # The main window's focus is on Mars: Tab round to The Sun.
                    desktop.activate(main_window)
                    desktop.key(main_window, *["Tab"] * (len(PAGE_TITLES) - MARS_ROW))
                    written += capture_pages(desktop, main_window, os.path.abspath(args.pages))
                if not running.running():
                    sys.exit("The program ended early:\n" + running.output())
            finally:
                running.stop()
    finally:
        desktop.close()
    for path in written:
        print(path)


if __name__ == "__main__":
    main()
