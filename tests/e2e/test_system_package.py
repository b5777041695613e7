# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The Debian package that cpack makes, installed into this machine with apt, checked and
started as test_install.py does for a prefix, and removed again. It changes the system, so
the build registers it only when configured with -DSKYVANE_TEST_SYSTEM_PACKAGE=ON (as CI
does); then it needs apt, and root or sudo without a password (as CI's user has), and fails
without them."""

import contextlib
import fcntl
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import VERSION
from installed import APP_ID, PACKAGE, InstalledProgramTest, build_package, run


def package_installed():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE],
                            capture_output=True, text=True)
    return result.returncode == 0 and result.stdout.endswith(" installed")


@contextlib.contextmanager
def machine_lock(name):
    """Held by one process on this machine at a time: two builds' test runs must not install
    and remove the system package under each other."""
    with open(os.path.join(tempfile.gettempdir(), name), "w") as f:
        fcntl.flock(f, fcntl.LOCK_EX)
        yield


def as_root():
    """The start of a command that runs as root: nothing for root, else sudo, which must not
    ask for a password (-n fails at once instead)."""
    return [] if os.geteuid() == 0 else ["sudo", "-n", "--preserve-env=DEBIAN_FRONTEND"]


class SystemPackageTest(InstalledProgramTest):
    def test_debian_package(self):
        self.assertTrue(os.geteuid() == 0 or shutil.which("sudo"),
                        "installing the package needs root or sudo")
        self.assertTrue(shutil.which("apt-get"), "installing the package needs apt")
        with machine_lock("skyvane-package-test.lock"):
            self.assertFalse(package_installed(),
                             f"a {PACKAGE} package is installed here already; left alone")
            deb = build_package(self.cache, os.path.join(self.tmp.name, "packages"))

            fields = dict(line.split(": ", 1) for line in run(
                "dpkg-deb", "-f", deb, "Package", "Version", "Section", "Depends").splitlines())
            self.assertEqual(fields["Package"], PACKAGE)
            self.assertTrue(fields["Version"].startswith(f"{VERSION}+deb"), fields["Version"])
            depends = {re.split(r"[\s(]", d.strip())[0] for d in fields["Depends"].split(",")}
            # Qt's widgets; libqt6gui6 also holds the xcb platform and JPEG image plugins.
            self.assertLessEqual({"libqt6widgets6", "libqt6gui6", "fonts-liberation",
                                  "fonts-crosextra-carlito"}, depends)

            env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
            try:
                run(*as_root(), "apt-get", "install", "-y", "--no-install-recommends", deb,
                    env=env)
                entry = self.check_tree("/usr", prefix_is_ours=False)
                program = self.start_as_entry_says(entry, "/usr/bin/skyvane")
                self.check_program(program)
            finally:
                # Whatever happened above, the machine is left without the package.
                removal = subprocess.run([*as_root(), "apt-get", "remove", "-y", PACKAGE], env=env,
                                         capture_output=True, text=True)
            self.assertEqual(removal.returncode, 0, removal.stderr)
            self.assertFalse(package_installed())
            for path in ("/usr/bin/skyvane", "/usr/lib/skyvane",
                         f"/usr/share/applications/{APP_ID}.desktop",
                         f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
                         "/usr/share/man/man1/skyvane.1.gz", "/usr/share/doc/skyvane"):
                self.assertFalse(os.path.lexists(path), path)


if __name__ == "__main__":
    unittest.main()
