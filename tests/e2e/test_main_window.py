# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The main window as a user meets it: its title and size, File > Exit answered No and
then Yes, and the window manager's close request."""

import unittest

from harness import MAIN_TITLE, ProgramTest


class MainWindowTest(ProgramTest):
    def open_exit_question(self, main):
        self.desktop.activate(main)
        self.desktop.open_menu(main, 15, 10)  # "File"
        self.desktop.key("Down", "Return")  # its one item, "Exit"
        return self.desktop.window("Quit?")

    def test_title_size_and_exit(self):
        self.install_shipped_bodies()
        program = self.start()
        main = self.desktop.window(MAIN_TITLE)
        _, _, width, height = self.desktop.geometry(main)
        self.assertEqual(width, 588)
        self.assertTrue(372 + 15 <= height <= 372 + 40, height)  # client area + menu bar

        self.open_exit_question(main)
        self.desktop.key("Escape")  # No
        self.desktop.no_window("Quit?")
        self.assertTrue(program.running())
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [main])

        self.open_exit_question(main)
        self.desktop.key("Return")  # Yes is the default answer
        self.assertEqual(program.wait(), 0, program.output())

    def test_close_request_ends_the_program(self):
        self.install_shipped_bodies()
        program = self.start()
        main = self.desktop.window(MAIN_TITLE)
        self.desktop.request_close(main)  # the window manager asks the window to close
        self.assertEqual(program.wait(), 0, program.output())
        self.assertEqual(self.desktop.visible_windows("Quit?"), [])


if __name__ == "__main__":
    unittest.main()
