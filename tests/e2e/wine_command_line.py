# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The command line of skyvane.exe under Wine."""

import os
import subprocess
import tempfile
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
        # X11's -display and the manual page are not there on Windows.
        for absent in ("-display", "skyvane(1)"):
            self.assertNotIn(absent, out)
        self.assertNotIn("skyvane", err)
        status, out, err = self.run_program("--frobnicate")
        self.assertEqual((status, out), (2, ""), err)
        self.assertIn("skyvane: Unknown option '--frobnicate'.\nUsage: skyvane ", err)

    def test_bytes_in_a_file(self):
        """What reaches a file, byte for byte: Windows line ends, in the OEM code page (437
        in Wine's prefix; the program has no console to take the code page from). The
        argument holds letters of code page 437 that the ANSI code page (1252), in which
        MinGW's argv holds the command line, lacks: they come back only from the wide
        command line. A file that takes nothing (/dev/full) ends the answer with status 1
        and a message on standard error."""
        exe = os.path.join(package_dir(), "skyvane.exe")
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        env["LC_ALL"] = "C.UTF-8"
        refusal = "skyvane: Unknown option '--Γ∞ü'.\r\nUsage: skyvane ".encode("cp437")
        rows = [  # (arguments, standard output, status, its bytes, how standard error starts)
            (["--version"], None, 0, f"skyvane {VERSION}\r\n".encode(), b""),
            (["--Γ∞ü"], None, 2, b"", refusal),
            (["--version"], "/dev/full", 1, None,
             b"skyvane: cannot write to standard output: "),
        ]
        for args, output, status, out, err in rows:
            with self.subTest(args=args, output=output), tempfile.TemporaryDirectory() as tmp:
                files = [output or os.path.join(tmp, "out"), os.path.join(tmp, "err")]
                with open(files[0], "wb") as o, open(files[1], "wb") as e:
                    result = subprocess.run(["wine", exe, *args], env=wine_env(env),
                                            stdout=o, stderr=e, timeout=START_TIMEOUT)
                with open(files[1], "rb") as f:
                    written = f.read()
                self.assertEqual(result.returncode, status, written)
                self.assertEqual(written[:len(err)], err)
                if out is not None:
                    with open(files[0], "rb") as f:
                        self.assertEqual(f.read(), out)
