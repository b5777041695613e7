# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The Debian package of an ARM build (SKYVANE_DEB, for SKYVANE_ARCH), installed with apt
into a fresh root of that architecture and Debian release (SKYVANE_RELEASE: trixie or
bookworm) made from Debian's archive, as on a
Raspberry Pi: apt resolves its Depends there, from the archive alone. The installed tree is
checked as test_install.py checks one, and the installed program is started with the
root's own libraries, plugins and fonts under qemu-user: its main window, and the Mars
page with the text of the installed Mars.txt. Run by scripts/arm.sh, which builds the
package; needs root (or user namespaces) for mmdebstrap, and binfmt_misc for qemu-user."""

import os
import shutil
import subprocess
import tempfile
import unittest

# The program runs under emulation, ten to twenty times slower: every wait's deadline ten
# times as long, as the cross build's own tests have them.
os.environ.setdefault("SKYVANE_DEADLINE_SCALE", "10")

from harness import BODIES  # noqa: E402
from installed import PACKAGE, InstalledProgramTest  # noqa: E402

DEB = os.environ.get("SKYVANE_DEB", "")
ARCH = os.environ.get("SKYVANE_ARCH", "")
TRIPLETS = {"arm64": "aarch64-linux-gnu", "armhf": "arm-linux-gnueabihf"}
RELEASE = os.environ.get("SKYVANE_RELEASE", "")
# Where the archive has the release: one source a line (scripts/debian-release.sh).
MIRRORS = [line for line in os.environ.get("SKYVANE_MIRRORS", "").split("\n") if line]


class ForeignRootTest(InstalledProgramTest):
    @classmethod
    def setUpClass(cls):
        if (not DEB or ARCH not in TRIPLETS or RELEASE not in ("trixie", "bookworm")
                or not MIRRORS):
            raise unittest.SkipTest("SKYVANE_DEB, SKYVANE_ARCH (arm64, armhf), SKYVANE_RELEASE"
                                    " (trixie, bookworm) and SKYVANE_MIRRORS are not set")
        cls.tmp_root = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp_root.name, "root")
        # mmdebstrap splits --include at blanks and commas: the package goes in under a
        # name of the test's own, in the test's folder (whose name tempfile makes plain).
        deb = os.path.join(cls.tmp_root.name, f"skyvane_{ARCH}.deb")
        shutil.copyfile(DEB, deb)
        # Debian's essential packages and apt, then the package, its Depends resolved by
        # apt from the archive (mmdebstrap installs no Recommends). dpkg installs it inside
        # the root, where mmdebstrap's hook mounts the package's folder at the same path.
        result = subprocess.run(
            ["mmdebstrap", "--quiet", "--variant=apt", f"--architectures={ARCH}",
             "--hook-dir=/usr/share/mmdebstrap/hooks/file-mirror-automount",
             f"--include={deb}", RELEASE, cls.root, *MIRRORS],
            capture_output=True, text=True, timeout=3600)
        if result.returncode != 0:
            cls.tmp_root.cleanup()
            raise AssertionError(f"mmdebstrap failed ({result.returncode}):\n"
                                 f"{result.stdout}\n{result.stderr}")

    @classmethod
    def tearDownClass(cls):
        cls.tmp_root.cleanup()

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.cwd = os.path.join(self.tmp.name, "elsewhere")
        os.mkdir(self.cwd)

    def dpkg_query(self, *args):
        return subprocess.run(["dpkg-query", "--admindir",
                               os.path.join(self.root, "var", "lib", "dpkg"), *args],
                              capture_output=True, text=True, check=True).stdout

    def test_installed_package_runs_there(self):
        status = self.dpkg_query("-W", "-f=${Status} ${Architecture}", PACKAGE)
        self.assertEqual(status, f"install ok installed {ARCH}")
        entry = self.check_tree(os.path.join(self.root, "usr"), prefix_is_ours=False)

        # The installed command, started as the desktop entry starts it, by qemu-user
        # through binfmt_misc, with the root as the root of its libraries and files; Qt is
        # told where the root's plugins are, since qemu 7.2 does not redirect every access.
        program = self.start_as_entry_says(
            entry, os.path.join(self.root, "usr", "bin", "skyvane"),
            path_first=os.path.join(self.root, "usr", "bin"),
            env={"QEMU_LD_PREFIX": self.root,
                 "QT_PLUGIN_PATH": os.path.join(self.root, "usr", "lib", TRIPLETS[ARCH],
                                                "qt6", "plugins")})
        # The Mars page, with the first paragraph of the installed Mars.txt.
        self.check_program(program, row=[name for name, _ in BODIES].index("Mars"))


if __name__ == "__main__":
    unittest.main()
