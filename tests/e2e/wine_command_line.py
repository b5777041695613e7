# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The command line of skyvane.exe under Wine."""

import os
import subprocess
import unittest

from harness import VERSION
from wine import START_TIMEOUT, ZIP, package_dir, prepare, wine_env


def setUpModule():  # pylint: disable=invalid-name
    prepare()


class WineCommandLineTest(unittest.TestCase):
    """--help, --version and a refused option under Wine, which hands the program its own
    standard output and error (as a redirection in cmd.exe would), with no display: the
    same texts and statuses as on Linux. (Which way an answer takes where Windows gives no
    handle is tested in process, tst_console.)"""

    def setUp(self):
        if not (ZIP and VERSION):
            self.skipTest("SKYVANE_WINDOWS_ZIP or SKYVANE_VERSION is not set")

    def run_program(self, *args):
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        result = subprocess.run(["wine", os.path.join(package_dir(), "skyvane.exe"), *args],
                                env=wine_env(env), capture_output=True, timeout=START_TIMEOUT)
        # A file or a pipe gets Windows line ends.
        text = lambda b: b.decode().replace("\r\n", "\n")
        return result.returncode, text(result.stdout), text(result.stderr)

    def test_answers_and_statuses(self):
        # Standard error may also hold what Wine itself has to say.
        status, out, err = self.run_program("--version")
        self.assertEqual((status, out), (0, f"skyvane {VERSION}\n"), err)
        self.assertNotIn("skyvane", err)
        status, out, err = self.run_program("--help")
        self.assertEqual(status, 0, err)
        self.assertTrue(out.startswith("Usage: skyvane "), out)
        self.assertNotIn("skyvane", err)
        status, out, err = self.run_program("--frobnicate")
        self.assertEqual((status, out), (2, ""), err)
        self.assertIn("skyvane: Unknown option '--frobnicate'.\nUsage: skyvane ", err)
