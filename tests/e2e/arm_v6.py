# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The armhf package (SKYVANE_DEB) on the processors of the Raspberry Pi 1, Zero and Zero W
(ARMv6, qemu-user's arm1176), where 32-bit Raspberry Pi OS also calls itself armhf: the
package's check before unpacking refuses such a machine, with a message that says what is
needed, and takes ARMv7 and later; the program itself could not run there. The check runs
in a shell built for ARMv5 (the busybox of Debian's armel, from the archive of
SKYVANE_RELEASE at SKYVANE_MIRRORS), as on those machines in the system's own ARMv6 shell;
the program with the libraries of the build's target root (SKYVANE_SYSROOT). Run by
scripts/arm.sh after the package is made; needs root for mmdebstrap."""

import os
import shutil
import signal
import subprocess
import tempfile
import unittest

DEB = os.environ.get("SKYVANE_DEB", "")
RELEASE = os.environ.get("SKYVANE_RELEASE", "")
MIRRORS = [line for line in os.environ.get("SKYVANE_MIRRORS", "").split("\n") if line]
SYSROOT = os.environ.get("SKYVANE_SYSROOT", "")
QEMU = shutil.which("qemu-arm-static")


def run(*command, timeout=3600):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout)


class ArmV6Test(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (DEB.endswith("_armhf.deb") and RELEASE and MIRRORS and SYSROOT):
            raise unittest.SkipTest("SKYVANE_DEB (an armhf package), SKYVANE_RELEASE, "
                                    "SKYVANE_MIRRORS and SKYVANE_SYSROOT are not set")
        if not QEMU:
            raise unittest.SkipTest("qemu-arm-static is missing (Debian package "
                                    "qemu-user-static)")
        cls.tmp = tempfile.TemporaryDirectory()
        armel = os.path.join(cls.tmp.name, "armel")
        result = run("mmdebstrap", "--quiet", "--variant=extract", "--architectures=armel",
                     "--include=busybox-static", RELEASE, armel, *MIRRORS)
        if result.returncode != 0:
            cls.tmp.cleanup()
            raise AssertionError(f"mmdebstrap failed ({result.returncode}):\n"
                                 f"{result.stdout}\n{result.stderr}")
        # In /usr/bin, where /bin is a link to it (Debian 13) or not (12).
        cls.busybox = next((path for path in (os.path.join(armel, "usr", "bin", "busybox"),
                                              os.path.join(armel, "bin", "busybox"))
                            if os.path.isfile(path)), None)
        if not cls.busybox:
            cls.tmp.cleanup()
            raise AssertionError(f"busybox-static gave no busybox in {armel}")
        cls.control = os.path.join(cls.tmp.name, "control")
        cls.files = os.path.join(cls.tmp.name, "files")
        for option, folder in (("-e", cls.control), ("-x", cls.files)):
            subprocess.run(["dpkg-deb", option, DEB, folder], check=True, timeout=600)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def preinst(self, cpu, action):
        return run(QEMU, "-cpu", cpu, self.busybox, "sh",
                   os.path.join(self.control, "preinst"), action, timeout=600)

    def test_processors_before_armv7_are_refused(self):
        rows = [  # (cpu, what has it, dpkg's action, the machine refused or None)
            ("arm1176", "Raspberry Pi 1, Zero, Zero W", "install", "armv6l"),
            ("arm1176", "an upgrade there", "upgrade", "armv6l"),
            ("arm926", "an ARMv5 board", "install", "armv5tel"),
            ("cortex-a7", "Raspberry Pi 2", "install", None),
            ("cortex-a15", "ARMv7 with more", "upgrade", None),
            ("arm1176", "a removal's undoing", "abort-upgrade", None),
        ]
        for cpu, what, action, refused in rows:
            with self.subTest(cpu=cpu, what=what, action=action):
                result = self.preinst(cpu, action)
                if refused is None:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                    continue
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(
                    result.stderr,
                    "skyvane: this package needs an ARMv7 processor or later (Raspberry Pi "
                    "2, 3, 4, 5 or Zero 2 W); this machine's processor is "
                    f"{refused} (such as the Raspberry Pi 1, Zero or Zero W), which cannot "
                    "run it. Nothing was installed.\n")

    def test_the_program_dies_on_armv6_and_runs_on_armv7(self):
        program = os.path.join(self.files, "usr", "lib", "skyvane", "skyvane")
        runs = {cpu: run(QEMU, "-cpu", cpu, "-L", SYSROOT, program, "--version",
                         timeout=600)
                for cpu in ("arm1176", "cortex-a7")}
        self.assertEqual(runs["arm1176"].returncode, -signal.SIGILL,
                         runs["arm1176"].stdout + runs["arm1176"].stderr)
        self.assertEqual(runs["cortex-a7"].returncode, 0, runs["cortex-a7"].stderr)
        self.assertRegex(runs["cortex-a7"].stdout, r"^skyvane \d+\.\d+\n$")


if __name__ == "__main__":
    unittest.main()
