# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The command line, answered by the real program with no display at all: --help and
--version on standard output with status 0, or 1 where it takes nothing; anything else
refused with a short message and the usage on standard error, status 2; Qt's own options
handed on to Qt, which starts the program with them where there is a display."""

import os
import resource
import subprocess
import tempfile
import unittest

from harness import EXE, MAIN_TITLE, VERSION, ProgramTest

NO_DISPLAY = {name: value for name, value in os.environ.items()
              if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY")}


def no_core_dump():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        if not EXE or not VERSION:
            self.skipTest("SKYVANE_EXE or SKYVANE_VERSION is not set")
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def run_program(self, *args):
        result = subprocess.run([EXE, *args], env=NO_DISPLAY, cwd=self.tmp.name,
                                capture_output=True, text=True, timeout=120,
                                preexec_fn=no_core_dump)
        return result.returncode, result.stdout, result.stderr

    def test_version(self):
        self.assertEqual(self.run_program("--version"), (0, f"skyvane {VERSION}\n", ""))

    def test_help(self):
        for option in ("--help", "-h"):
            with self.subTest(option):
                status, out, err = self.run_program(option)
                self.assertEqual((status, err), (0, ""))
                self.assertTrue(out.startswith("Usage: skyvane "), out)
                for documented in ("--help", "--version", "-platform", "skyvane(1)"):
                    self.assertIn(documented, out)

    def test_an_answer_that_cannot_be_written(self):
        # As a shell runs it: status 1, and standard error names the stream and the reason.
        rows = [("--version > /dev/full", "No space left on device"),
                ("--help > /dev/full", "No space left on device"),
                ("--version >&-", "Bad file descriptor"),
                ("--help >&-", "Bad file descriptor")]
        for line, reason in rows:
            with self.subTest(line):
                result = subprocess.run(["sh", "-c", f'"$0" {line}', EXE], env=NO_DISPLAY,
                                        cwd=self.tmp.name, capture_output=True, text=True,
                                        timeout=120, preexec_fn=no_core_dump)
                self.assertEqual(
                    (result.returncode, result.stderr),
                    (1, f"skyvane: cannot write to standard output: {reason}\n"))

    def test_refused(self):
        usage = self.run_program("--help")[1]
        cases = [(["--frobnicate"], "frobnicate"),
                 (["-x"], "'-x'"),
                 (["Mars.txt"], "Mars.txt"),
                 (["-platform"], "platform"),  # Qt's option without its value
                 (["-platform=xcb"], "'-platform=xcb'"),  # Qt takes only "-platform xcb"
                 (["--help", "--frobnicate"], "frobnicate"),
                 # Passes the first check, but Qt takes it only on the xcb platform.
                 (["-platform", "offscreen", "-display", ":1"], "'-display'")]
        for args, named in cases:
            with self.subTest(args=args):
                status, out, err = self.run_program(*args)
                self.assertEqual((status, out), (2, ""), err)
                # Once Qt has started, its own warnings may come first.
                start = err.find("skyvane: ")
                self.assertTrue(start == 0 or (start > 0 and "-display" in args), err)
                message, _, rest = err[start:].partition("\n")
                self.assertIn(named, message)
                self.assertEqual(rest, usage)

    def test_qt_options_reach_qt(self):
        # Refused by Qt, not by the program: Qt names the platform it cannot load.
        for args in (["-platform", "nosuchplatform"], ["--platform", "nosuchplatform"]):
            with self.subTest(args=args):
                status, out, err = self.run_program(*args)
                self.assertNotIn(status, (0, 2), err)
                self.assertIn('"nosuchplatform"', err)
                self.assertNotIn("Usage:", out + err)


class QtOptionsOnADesktopTest(ProgramTest):
    def test_program_runs_with_qt_options(self):
        program = self.start("-platform", "xcb", "--style", "Fusion",
                             "-qwindowgeometry", "+300+200")
        main = self.desktop.window(MAIN_TITLE)
        # The frame's corner is where Qt was told; the window's own area is inside the frame.
        x, y = self.desktop.geometry(main)[:2]
        self.assertTrue(300 <= x < 320 and 200 <= y < 240, (x, y))
        self.desktop.activate(main)
        self.desktop.open_menu(main, 15, 10)  # "File"
        self.desktop.key(main, "Down", "Return")  # "Exit"
        self.desktop.key(self.desktop.window("Quit?"), "Return")  # Yes
        self.assertEqual(program.wait(), 0, program.output())


if __name__ == "__main__":
    unittest.main()
