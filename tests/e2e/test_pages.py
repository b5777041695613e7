# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Pages as a user reaches them: from the keyboard, with the text box's content read back
through the clipboard, and a missing body file ending in the failure report."""

import os
import subprocess
import tempfile
import unittest

from harness import BODY_FILES, MAIN_TITLE, PAGE_TITLES, ProgramTest

# Each page's picture box in window pixels (left, top, width, height).
PICTURE_BOXES = [(384, 32, 193, 161), (376, 48, 113, 161), (392, 48, 177, 161),
                 (376, 48, 201, 161), (392, 48, 185, 161), (400, 48, 169, 161),
                 (376, 48, 201, 161), (376, 48, 201, 113), (384, 48, 185, 161),
                 (376, 48, 201, 145)]
SCREENSHOTS = os.environ.get("SKYVANE_SCREENSHOT_DIR") or tempfile.mkdtemp()


class PagesTest(ProgramTest):
    def test_keyboard_opens_every_page_with_its_text(self):
        expected = []
        for row, name in enumerate(BODY_FILES):
            self.write_body(name, f'Page {row}, "with, commas"\r\n"and\nlines"\n')
            expected.append(f"Page {row}with, commasand\nlines")
        program = self.start()
        main = self.desktop.window(MAIN_TITLE)
        self.desktop.activate(main)
        for row, title in enumerate(PAGE_TITLES):
            if row:
                self.desktop.key(main, "Tab")  # the focus stays on the last button pressed
            self.desktop.key(main, "space" if row % 2 else "Return")
            page = self.desktop.window("Velbrook Skyvane - " + title)
            self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [])
            self.assertEqual(self.page_text(page), expected[row], title)
            self.assert_picture_shown(page, row)
            self.desktop.key(page, "shift+Tab", "space")  # Back
            self.desktop.window(MAIN_TITLE)
            self.assertEqual(self.desktop.visible_windows("Velbrook Skyvane - " + title), [])
            self.desktop.activate(main)
        self.assertTrue(program.running())

    def assert_picture_shown(self, page, row):
        """Screenshots the page and checks that its picture box shows a picture: not one
        flat colour, and darker than the light window background around it (every picture
        is a body on black space)."""
        os.makedirs(SCREENSHOTS, exist_ok=True)
        path = os.path.join(SCREENSHOTS, f"page-{row + 1:02d}-{PAGE_TITLES[row]}.png")
        self.desktop.screenshot(path, page)
        left, top, width, height = PICTURE_BOXES[row]
        stats = subprocess.run(
            ["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "-colorspace", "Gray",
             "-format", "%[fx:mean] %[fx:standard_deviation]", "info:"],
            capture_output=True, text=True, check=True).stdout.split()
        mean, deviation = float(stats[0]), float(stats[1])
        self.assertLess(mean, 0.6, path)
        self.assertGreater(deviation, 0.05, path)

    def test_closing_a_page_ends_the_program(self):
        # The main window is hidden behind the page: no window would be left to use.
        self.install_shipped_bodies()
        program = self.start()
        page = self.open_page(9)  # Pluto
        self.desktop.request_close(page)
        self.assertEqual(program.wait(), 0, program.output())

    def test_missing_file_is_reported_and_ends_the_program(self):
        self.install_shipped_bodies()
        os.remove(os.path.join(self.appdir, "Mars.txt"))
        program = self.start()
        self.open_page(4)  # Mars
        report = self.desktop.window("Velbrook Skyvane")
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [])
        self.assertTrue(self.desktop.visible_windows("Velbrook Skyvane - Mars"))
        self.desktop.activate(report)
        message = self.desktop.copy(report, "ctrl+c")  # copies the whole report
        self.assertIn(os.path.join(self.appdir, "Mars.txt"), message)
        self.assertIn("not found", message)
        self.desktop.key(report, "Return")
        self.assertEqual(program.wait(), 1, program.output())


if __name__ == "__main__":
    unittest.main()
