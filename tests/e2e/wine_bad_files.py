# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Body files that are missing or that Windows can refuse, under Wine."""

import os
import shutil
import subprocess

from harness import MAIN_TITLE
from wine import (PROBES, START_TIMEOUT, WineProgramCase, prepare, windows_path, wine_env)


def setUpModule():  # pylint: disable=invalid-name
    prepare()


class WineBadFilesTest(WineProgramCase):
    """A body file that is missing or that Windows refuses: each shows the page with the
    one clear report, naming the file, and the program then ends with status 1, never
    hanging."""

    def reported(self, program, *reasons):
        self.open_page(4)  # Mars
        report = self.desktop.window("Velbrook Skyvane", START_TIMEOUT)
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [])
        self.desktop.activate(report)
        message = self.desktop.copy(report, "ctrl+c")  # a message box copies its whole text
        # Wine shows the Linux root as drive Z:, and the program writes Windows paths.
        self.assertIn(windows_path(os.path.join(self.appdir, "Mars.txt")), message)
        for reason in reasons:
            self.assertIn(reason, message)
        self.desktop.key(report, "Return")
        self.assertEqual(program.wait(START_TIMEOUT), 1, program.output())

    def test_a_missing_file(self):
        os.remove(os.path.join(self.appdir, "Mars.txt"))
        self.reported(self.start(), "not found")

    def test_a_folder_named_like_the_file(self):
        mars = os.path.join(self.appdir, "Mars.txt")
        os.remove(mars)
        os.mkdir(mars)
        self.reported(self.start(), "It is a folder, not a file.")

    def test_a_file_another_program_holds_open_sharing_nothing(self):
        holder = subprocess.Popen(
            ["wine", os.path.join(PROBES, "skyvane-holdfile.exe"),
             windows_path(os.path.join(self.appdir, "Mars.txt"))],
            env=wine_env(self.desktop.env), stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(holder.wait, START_TIMEOUT)
        self.addCleanup(holder.stdin.close)  # lets it go
        self.assertEqual(holder.stdout.readline().strip(), b"held")
        self.reported(self.start(), "It could not be opened")

    def test_a_program_folder_longer_than_260_characters(self):
        deep = os.path.join(self.tmp.name, *["a-folder-name-of-forty-characters-long-x"] * 6,
                            "program")
        shutil.copytree(self.appdir, deep)
        self.appdir, self.exe = deep, os.path.join(deep, "skyvane.exe")
        self.assertGreater(len(windows_path(os.path.join(deep, "Mars.txt"))), 260)
        self.write_body("Mars.txt", b"alpha,beta\r\n")
        self.start()
        page = self.open_page(4)  # Mars
        self.assertEqual(self.page_text(page), "alphabeta")
        self.assertEqual(self.desktop.visible_windows("Velbrook Skyvane"), [])
