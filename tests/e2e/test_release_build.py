# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The build tools that the release scripts name in the buildinfo (release_build_items in
scripts/release-common.sh): the compiler is the one that the build's own CMake found, also
where an older CMake configured the same build folder before and left its findings."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.environ.get("SKYVANE_SOURCE_DIR", "")
BUILD_DIR = os.environ.get("SKYVANE_BUILD_DIR", "")


class ReleaseBuildItemsTest(unittest.TestCase):
    def setUp(self):
        if not (SOURCE_DIR and BUILD_DIR):
            self.skipTest("SKYVANE_SOURCE_DIR or SKYVANE_BUILD_DIR is not set")
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        # The build's cache, and what its CMake found of the compiler, in a folder of their own.
        self.build = os.path.join(tmp.name, "build")
        os.mkdir(self.build)
        shutil.copy2(os.path.join(BUILD_DIR, "CMakeCache.txt"), self.build)
        with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as f:
            cmake = re.search(r"^CMAKE_COMMAND:\w+=(.*)$", f.read(), re.M).group(1)
        version = subprocess.run([cmake, "--version"], capture_output=True, text=True,
                                 check=True).stdout.split()[2]
        self.current = os.path.join(self.build, "CMakeFiles", version)
        os.makedirs(self.current)
        found = os.path.join(BUILD_DIR, "CMakeFiles", version, "CMakeCXXCompiler.cmake")
        shutil.copy2(found, self.current)
        with open(found, encoding="utf-8") as f:
            self.compiler = re.search(r'^set\(CMAKE_CXX_COMPILER "(.*)"\)$', f.read(),
                                      re.M).group(1)
        # An older CMake's findings, named first in the folder: a compiler long replaced.
        self.old_compiler = os.path.join(tmp.name, "old-c++")
        with open(self.old_compiler, "w", encoding="utf-8") as f:
            f.write('#!/bin/sh\necho "$0"\n')
        os.chmod(self.old_compiler, 0o755)
        old = os.path.join(self.build, "CMakeFiles", "3.0.0")
        os.makedirs(old)
        with open(os.path.join(old, "CMakeCXXCompiler.cmake"), "w", encoding="utf-8") as f:
            f.write(f'set(CMAKE_CXX_COMPILER "{self.old_compiler}")\n')

    def build_items(self):
        script = ('set -euo pipefail; . "$0/scripts/release-common.sh"; '
                  'release_build_items "$1"')
        return subprocess.run(["bash", "-c", script, SOURCE_DIR,
                               os.path.join(self.build, "CMakeCache.txt")],
                              capture_output=True, text=True)

    def test_the_compiler_of_the_builds_own_cmake(self):
        done = self.build_items()
        self.assertEqual(done.returncode, 0, done.stderr)
        items = done.stdout.splitlines()
        self.assertIn(self.compiler, items)
        self.assertNotIn(self.old_compiler, done.stdout)

    def test_refused_without_the_findings_of_the_builds_own_cmake(self):
        shutil.rmtree(self.current)
        done = self.build_items()
        self.assertNotEqual(done.returncode, 0, done.stdout)
        self.assertNotIn(self.old_compiler, done.stdout)
        self.assertIn(os.path.join(self.current, "CMakeCXXCompiler.cmake"), done.stderr)


if __name__ == "__main__":
    unittest.main()
