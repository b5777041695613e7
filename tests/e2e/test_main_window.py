# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The main window as a user meets it: its title and size, File > Exit answered No and
then Yes, and the window manager's close request; and its direction, left to right as it is
defined, in the system's language."""

import types
import unittest

from harness import MAIN_TITLE, Program, ProgramTest

# The variables that name the language: LC_ALL and LC_MESSAGES win over LANG, and LANGUAGE
# lists languages that Qt reads before it.
LANGUAGE_VARIABLES = ("LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG")


class MainWindowTest(ProgramTest):
    def open_exit_question(self, main, file_at=15):
        self.desktop.activate(main)
        self.desktop.open_menu(main, file_at, 10)  # "File"
        self.desktop.key(main, "Down", "Return")  # its one item, "Exit"
        return self.desktop.window("Quit?")

    def test_title_size_and_exit(self):
        self.install_shipped_bodies()
        program = self.start()
        main = self.desktop.window(MAIN_TITLE)
        _, _, width, height = self.desktop.geometry(main)
        self.assertEqual(width, 588)
        self.assertTrue(372 + 15 <= height <= 372 + 40, height)  # client area + menu bar

        question = self.open_exit_question(main)
        self.desktop.key(question, "Escape")  # No
        self.desktop.no_window("Quit?")
        self.assertTrue(program.running())
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [main])

        question = self.open_exit_question(main)
        self.desktop.key(question, "Return")  # Yes is the default answer
        self.assertEqual(program.wait(), 0, program.output())

    def test_close_request_ends_the_program(self):
        self.install_shipped_bodies()
        program = self.start()
        main = self.desktop.window(MAIN_TITLE)
        self.desktop.request_close(main)  # the window manager asks the window to close
        self.assertEqual(program.wait(), 0, program.output())
        self.assertEqual(self.desktop.visible_windows("Quit?"), [])

    def test_direction_and_buttons_in_the_systems_language(self):
        # Qt's Hebrew and Arabic translations say that they are written right to left; the
        # window stays as it is defined, "File" at the left end of the menu bar, unless the
        # person asks for -reverse. The question's buttons are Qt's, in the language: in
        # German "Ja" answers it with J. (Qt reads the language from these variables itself:
        # no locale of the C library needs to be installed.)
        self.install_shipped_bodies()
        rows = [  # (LANG, arguments, "File" at the left, the key that answers Yes)
            ("he_IL.UTF-8", (), True, "Return"),
            ("ar_EG.UTF-8", (), True, "Return"),
            ("he_IL.UTF-8", ("-reverse",), False, "Return"),
            ("de_DE.UTF-8", (), True, "j"),
        ]
        base = {k: v for k, v in self.desktop.env.items() if k not in LANGUAGE_VARIABLES}
        for lang, args, left, yes in rows:
            with self.subTest(LANG=lang, args=args):
                env = types.SimpleNamespace(env=dict(base, LANG=lang))
                program = Program(env, self.exe, self.cwd, args)
                try:
                    main = self.desktop.window(MAIN_TITLE)
                    width = self.desktop.geometry(main)[2]
                    question = self.open_exit_question(main, 15 if left else width - 15)
                    self.desktop.key(question, yes)
                    try:
                        status = program.wait()
                    except AssertionError:
                        raise AssertionError(f"{yes!r} did not answer Yes: "
                                             + program.output()) from None
                    self.assertEqual(status, 0, program.output())
                finally:
                    program.stop()
                    self.desktop.no_window(MAIN_TITLE)


if __name__ == "__main__":
    unittest.main()
