# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The Windows build's check of makensis (cmake/SkyvaneMakensis.cmake): a makensis
without the fix for CVE-2023-37378, which the uninstaller relies on, is refused. A
makensis of a Debian package is judged by the package's version (Debian 12's fixed one
still says 3.08), any other by the version it gives. The makensis and the package database
are stand-ins: a script that gives a version, and a dpkg-query first on PATH that answers
for it; dpkg itself compares the versions."""

import os
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ.get("SKYVANE_SOURCE_DIR", "")


class MakensisCheckTest(unittest.TestCase):
    def setUp(self):
        if not SOURCE_DIR:
            self.skipTest("SKYVANE_SOURCE_DIR is not set")
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.dir = tmp.name
        self.makensis = self.script("makensis", 'echo "$MAKENSIS_SAYS"')
        self.bin = os.path.join(self.dir, "bin")
        os.mkdir(self.bin)
        # dpkg-query -S FILE / -W -f=${Version} PACKAGE, for the stand-in's package, if any.
        self.script(os.path.join("bin", "dpkg-query"), """
case "$1" in
-S) [ -n "$PACKAGE_VERSION" ] || { echo "dpkg-query: no path found matching pattern $2" >&2; exit 1; }
    echo "nsis: $2" ;;
-W) echo "$PACKAGE_VERSION" | tr -d '\\n' ;;
*) exit 2 ;;
esac""")

    def script(self, name, body):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, 0o755)
        return path

    def check(self, says, package_version=""):
        script = os.path.join(self.dir, "check.cmake")
        with open(script, "w", encoding="utf-8") as f:
            f.write(f'include("{SOURCE_DIR}/cmake/SkyvaneMakensis.cmake")\n'
                    f'skyvane_check_makensis("{self.makensis}")\n')
        env = dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"],
                   MAKENSIS_SAYS=says, PACKAGE_VERSION=package_version)
        return subprocess.run(["cmake", "-P", script], env=env, capture_output=True,
                              text=True, timeout=60)

    def test_refused_without_the_fix(self):
        cases = [  # what makensis says, the Debian package's version (none: not a package's)
            ("v3.08", ""), ("v3.08.1", ""), ("v3.8", ""), ("", ""), ("makensis", ""),
            ("v3.08", "3.08-3"), ("v3.08", "3.08-2+b1"), ("v3.08", "3.06.1-1"),
        ]
        for says, package in cases:
            with self.subTest(says=says, package=package):
                done = self.check(says, package)
                self.assertNotEqual(done.returncode, 0, done.stderr)
                said = " ".join(done.stderr.split())  # CMake wraps its messages
                self.assertIn("lacks the fix for CVE-2023-37378", said)
                self.assertIn(self.makensis, said)

    def test_taken_with_the_fix(self):
        cases = [
            ("v3.09", ""), ("v3.10", ""), ("v4.0", ""), ("3.11", ""),
            ("v3.08", "3.08-3+deb12u1"), ("v3.08", "3.08-3+deb12u2"), ("v3.09", "3.09-1"),
        ]
        for says, package in cases:
            with self.subTest(says=says, package=package):
                done = self.check(says, package)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("has the fix for CVE-2023-37378",
                              " ".join((done.stdout + done.stderr).split()))


if __name__ == "__main__":
    unittest.main()
