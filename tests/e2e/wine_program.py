# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""skyvane.exe under Wine in its own X server, driven from outside as the Linux end-to-end
tests drive the Linux build: the main window, and a page with its text."""

import os

from harness import MAIN_TITLE
from wine import SCREENSHOTS, START_TIMEOUT, WineProgramCase, prepare


def setUpModule():  # pylint: disable=invalid-name
    prepare()


class WineProgramTest(WineProgramCase):
    """The program from outside, as the Linux end-to-end tests drive it."""

    def test_main_window_title_size_and_exit(self):
        program = self.start()
        main = self.desktop.window(MAIN_TITLE)
        if SCREENSHOTS:
            self.desktop.screenshot(os.path.join(SCREENSHOTS, "wine-main.png"), main)
        _, _, width, height = self.desktop.geometry(main)
        self.assertEqual(width, 588)
        self.assertTrue(372 + 15 <= height <= 372 + 40, height)  # client area + menu bar

        for answer, ends in (("Escape", False), ("Return", True)):  # No, then Yes
            self.desktop.activate(main)
            self.desktop.open_menu(main, 15, 10)  # "File"
            self.desktop.key(main, "Down", "Return")  # its one item, "Exit"
            self.desktop.key(self.desktop.window("Quit?"), answer)
            if not ends:
                self.desktop.no_window("Quit?")
                self.assertTrue(program.running())
        self.assertEqual(program.wait(START_TIMEOUT), 0, program.output())

    def test_keyboard_opens_a_page_with_its_text(self):
        # Windows-1252, as the body files are: \xe9 is one byte, not UTF-8's two.
        self.write_body("Mars.txt", 'Mars, "the red planet, caf\xe9"\r\n"sand\nand ice"\n'
                        .encode("cp1252"))
        program = self.start()
        page = self.open_page(4)  # Mars
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [])
        if SCREENSHOTS:
            self.desktop.screenshot(os.path.join(SCREENSHOTS, "wine-mars.png"), page)
        text = self.page_text(page).replace("\r\n", "\n")
        self.assertEqual(text, "Marsthe red planet, caf\xe9sand\nand ice")
        self.desktop.key(page, "shift+Tab", "space")  # Back
        self.desktop.window(MAIN_TITLE)
        self.assertEqual(self.desktop.visible_windows("Velbrook Skyvane - Mars"), [])
        self.assertTrue(program.running())
