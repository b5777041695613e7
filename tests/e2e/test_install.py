# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The program installed with cmake --install into a fresh prefix, started as its desktop
entry starts it (the Exec command, found on PATH) from some other folder: its private
directory holds the program and the shipped body texts, the command on PATH is a relative
link to it, the desktop entry and the AppStream metainfo are valid and name what is
installed, the icons have the right sizes, and every window carries the icon.
(test_system_package.py does the same with the Debian package, when asked to.)"""

import os
import unittest

from installed import BUILD_DIR, InstalledProgramTest, run


class InstallTest(InstalledProgramTest):
    def test_install_into_a_prefix(self):
        prefix = os.path.join(self.tmp.name, "prefix")
        run(self.cache["CMAKE_COMMAND"], "--install", BUILD_DIR, "--prefix",
            prefix)
        entry = self.check_tree(prefix)
        bindir = os.path.join(prefix, "bin")
        program = self.start_as_entry_says(entry, os.path.join(bindir, "skyvane"), bindir)
        self.check_program(program)


if __name__ == "__main__":
    unittest.main()
