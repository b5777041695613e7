# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""How the windows are drawn under Wine, at 96 dpi and at 144 dpi (150 %): read from inside
by the look probe, and measured from outside on the real program."""

import json
import os
import subprocess
import tempfile
import unittest

from harness import BODY_FILES, MAIN_TITLE, PAGE_TITLES, Desktop
from wine import (PROBES, SCREENSHOTS, START_TIMEOUT, ZIP, WineProgramCase, prepare, set_dpi,
                  stop_wine, wine_env)

# The face each font of the windows is drawn with, and its size in pixels at 96 dpi (and,
# in Qt's device-independent pixels, at any density): the face itself where Windows has
# it, else its metric-compatible twin, which Wine takes from the Linux fonts (Wine has
# neither Arial nor Calibri). "MS Sans Serif" is a bitmap font on Windows: never itself.
FONT_TABLE = {
    "MS Sans Serif 8.25": ({"Microsoft Sans Serif", "Liberation Sans"}, 11),
    "Arial 12": ({"Arial", "Liberation Sans"}, 16),
    "Calibri 12": ({"Calibri", "Carlito"}, 16),
    "Calibri 14.25": ({"Calibri", "Carlito"}, 19),
}
# Every face anything may be drawn with: the table's, and the system's own sans-serif
# faces for menus and message boxes (Windows 10 and 11, Wine). Never a serif one.
SANS_FACES = {"Microsoft Sans Serif", "Liberation Sans", "Arial", "Calibri", "Carlito",
              "Segoe UI", "Tahoma", "DejaVu Sans"}


def setUpModule():  # pylint: disable=invalid-name
    prepare()


class WineLookTest(unittest.TestCase):
    """How the windows are drawn under Wine, read from inside by skyvane-lookprobe, which
    builds them as the program does: the face and size of every font, that no face is a
    serif one, that every frame's caption is whole, and that the pictures are decoded for
    the screen's density, at 96 dpi and at 144 dpi (150 %); and the message boxes'
    standard buttons in the system's language, German or English."""

    def setUp(self):
        self.probe = os.path.join(PROBES, "skyvane-lookprobe.exe")
        if not (ZIP and os.path.exists(self.probe)):
            self.skipTest("SKYVANE_WINDOWS_ZIP is not set or skyvane-lookprobe.exe not built")
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.addCleanup(set_dpi, self.desktop.env, 96)

    def look(self, dpi, **env):
        set_dpi(self.desktop.env, dpi)
        result = subprocess.run(["wine", self.probe],
                                env=wine_env(dict(self.desktop.env, **env)),
                                capture_output=True, timeout=START_TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_fonts_captions_and_pictures_at_96_and_144_dpi(self):
        for dpi in (96, 144):
            with self.subTest(dpi=dpi):
                look = self.look(dpi)
                self.assertEqual(look["devicePixelRatio"], dpi / 96)
                fonts = look["fonts"]
                for role, (faces, pixels) in FONT_TABLE.items():
                    self.assertIn(fonts[role]["family"], faces, role)
                    self.assertEqual(fonts[role]["pixels"], pixels, role)
                # The menu bar and its menu in the system's menu font, not the window's.
                for role in ("menu bar", "menu"):
                    self.assertEqual(fonts[role]["pixels"],
                                     fonts["system menu font"]["pixels"], role)
                for role in ("menu bar", "menu", "message box"):
                    self.assertIn(fonts[role]["family"], SANS_FACES, role)
                self.assertLessEqual(set(look["families"]), SANS_FACES)
                self.assertEqual({name: problems for name, problems in look["captions"].items()
                                  if problems}, {})
                self.assertEqual(len(look["pictures"]), len(BODY_FILES))
                for page, picture in look["pictures"].items():
                    # Drawn from a picture of the screen's own pixels: sharp, not scaled up.
                    width, height = picture["box"]
                    device = [int(side * dpi / 96 + 0.5) for side in (width, height)]
                    self.assertEqual(picture["pixmap"], device, page)
                    self.assertEqual(picture["devicePixelRatio"], dpi / 96, page)


    def test_standard_buttons_in_the_systems_language(self):
        # Wine gives a program the Windows locale of its Unix one. The German one is made
        # for the test, into a folder of its own (LOCPATH): the machine needs none of its own.
        locales = tempfile.TemporaryDirectory()
        self.addCleanup(locales.cleanup)
        subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                        os.path.join(locales.name, "de_DE.UTF-8")], check=True,
                       capture_output=True)
        for locale, buttons in (("de_DE.UTF-8", {"Yes": "&Ja", "No": "&Nein", "OK": "OK"}),
                                ("C.UTF-8", {"Yes": "&Yes", "No": "&No", "OK": "OK"})):
            with self.subTest(locale):
                stop_wine()  # a running wineserver keeps the locale it started with
                look = self.look(96, LOCPATH=locales.name, LANG=locale, LC_ALL=locale)
                self.assertEqual(look["buttons"], buttons)

class WineHighDpiTest(WineProgramCase):
    """The real program at 144 dpi, measured from outside: every window one and a half
    times its size at 96 dpi."""

    def size_of(self, title):
        return self.desktop.geometry(self.desktop.window(title))[2:]

    def test_every_window_is_one_and_a_half_times_its_96_dpi_size(self):
        self.addCleanup(set_dpi, self.desktop.env, 96)
        set_dpi(self.desktop.env, 96)
        program = self.start()
        main_96 = self.size_of(MAIN_TITLE)
        program.proc.kill()
        program.wait(START_TIMEOUT)
        stop_wine()

        set_dpi(self.desktop.env, 144)
        self.start()
        main = self.desktop.window(MAIN_TITLE)
        if SCREENSHOTS:
            self.desktop.screenshot(os.path.join(SCREENSHOTS, "wine-main-144dpi.png"), main)
        width, height = self.size_of(MAIN_TITLE)
        self.assertEqual((main_96[0], width), (588, 882))
        # The menu bar's height follows the menu font, which is rounded to whole pixels.
        self.assertAlmostEqual(height, main_96[1] * 1.5, delta=2)
        for row, title in enumerate(PAGE_TITLES):
            with self.subTest(title):
                if row == 0:
                    page = self.open_page(0)
                else:  # back on the main window, the previous page's button has the focus
                    main = self.desktop.window(MAIN_TITLE)
                    self.desktop.activate(main)
                    self.desktop.key(main, "Tab", "space")
                    page = self.desktop.window("Velbrook Skyvane - " + title)
                if SCREENSHOTS and row == 4:
                    self.desktop.screenshot(os.path.join(SCREENSHOTS, "wine-mars-144dpi.png"),
                                            page)
                self.assertEqual(self.desktop.geometry(page)[2:], (879, 669))  # 586 x 446
                self.desktop.activate(page)
                self.desktop.key(page, "space")  # Back, which has the focus
                self.desktop.window(MAIN_TITLE)
