# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The program as installed, started as its desktop entry starts it (the Exec command,
found on PATH) from some other folder: its private directory holds the program and the
shipped body texts, the command on PATH is a relative link to it, the desktop entry is
valid and names installed icons of the right sizes, and every window carries the icon.

Installed twice: with cmake --install into a fresh prefix, and, on a machine where this runs
as root with apt, as the Debian package that cpack makes (then removed again)."""

import configparser
import contextlib
import fcntl
import filecmp
import os
import re
import shlex
import shutil
import struct
import subprocess
import tempfile
import unittest

from harness import BODY_FILES, MAIN_TITLE, SOURCE_DIR, Desktop, ProgramTest

BUILD_DIR = os.environ.get("SKYVANE_BUILD_DIR", "")
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
PACKAGE = "skyvane"


def build_cache():
    """The build's CMake cache as a dict, names without their types."""
    cache = {}
    with open(os.path.join(BUILD_DIR, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            match = re.match(r"([^#/][^:=]*):[A-Z]+=(.*)$", line.rstrip("\n"))
            if match:
                cache[match.group(1)] = match.group(2)
    return cache


def run(*args, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, timeout=600, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{args} failed ({result.returncode}):\n"
                             f"{result.stdout}\n{result.stderr}")
    return result.stdout


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", header[16:24])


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


class InstallTest(ProgramTest):
    def setUp(self):
        if not BUILD_DIR:
            self.skipTest("SKYVANE_BUILD_DIR is not set")
        self.cache = build_cache()
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.cwd = os.path.join(self.tmp.name, "elsewhere")
        os.mkdir(self.cwd)

    def check_tree(self, prefix):
        """The installed files under `prefix`; returns the desktop entry's path."""
        link = os.path.join(prefix, "bin", "skyvane")
        self.assertTrue(os.path.islink(link), link)
        self.assertFalse(os.path.isabs(os.readlink(link)), os.readlink(link))
        exe = os.path.realpath(link)
        appdir = os.path.dirname(exe)
        self.assertTrue(appdir.startswith(os.path.join(prefix, "lib") + os.sep), appdir)
        self.assertTrue(os.path.isfile(exe) and os.access(exe, os.X_OK), exe)
        self.assertEqual(sorted(os.listdir(appdir)), sorted(BODY_FILES + ["skyvane"]))
        for name in BODY_FILES:
            self.assertTrue(filecmp.cmp(os.path.join(appdir, name),
                                        os.path.join(SOURCE_DIR, "assets", "bodies", name),
                                        shallow=False), name)

        entry = os.path.join(prefix, "share", "applications", "skyvane.desktop")
        validation = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                    text=True)
        self.assertEqual((validation.returncode, validation.stdout + validation.stderr),
                         (0, ""))
        icon = self.entry_value(entry, "Icon")
        for size in ICON_SIZES:
            png = os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                               icon + ".png")
            self.assertEqual(png_size(png), (size, size), png)
        return entry

    def entry_value(self, entry, key):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(entry, encoding="utf-8")
        return parser["Desktop Entry"][key]

    def start_as_entry_says(self, entry, expected_exe, path_first=None):
        """Starts the Exec command of `entry` in a fresh desktop, with `path_first` ahead of
        PATH, and checks that PATH leads it to `expected_exe`."""
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        if path_first:
            self.desktop.env["PATH"] = path_first + os.pathsep + self.desktop.env["PATH"]
        command = shlex.split(self.entry_value(entry, "Exec"))
        self.assertEqual(len(command), 1, command)
        self.exe = command[0]
        self.assertEqual(shutil.which(self.exe, path=self.desktop.env["PATH"]), expected_exe)
        return self.start()

    def assert_icon(self, wid):
        out = self.desktop.run("xprop", "-id", str(wid), "_NET_WM_ICON")
        sizes = {int(w) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", out) if w == h}
        self.assertLessEqual({16, 32, 48}, sizes, out[:200])

    def check_program(self, program):
        """Main window, the Sun's page with the shipped text, and the exit question: each
        with the icon; then Yes ends the program."""
        with open(os.path.join(SOURCE_DIR, "assets", "bodies", "Sun.txt"),
                  encoding="utf-8") as f:
            first_line = f.readline().rstrip("\r\n")
        self.assertTrue(first_line.startswith('"'), first_line)
        first_paragraph = first_line[1:].replace('""', '"')

        self.assert_icon(self.desktop.window(MAIN_TITLE))
        page = self.open_page(0)
        self.assert_icon(page)
        text = self.page_text(page)
        self.assertTrue(text.startswith(first_paragraph), text[:200])
        self.desktop.key("shift+Tab", "space")  # Back

        main = self.desktop.window(MAIN_TITLE)
        self.desktop.activate(main)
        self.desktop.click(main, 15, 10)  # "File"
        self.desktop.key("Down", "Return")  # "Exit"
        self.assert_icon(self.desktop.window("Quit?"))
        self.desktop.key("Return")  # Yes
        self.assertEqual(program.wait(), 0, program.output())

    def test_install_into_a_prefix(self):
        prefix = os.path.join(self.tmp.name, "prefix")
        run(self.cache["CMAKE_COMMAND"], "--install", BUILD_DIR, "--prefix", prefix)
        entry = self.check_tree(prefix)
        bindir = os.path.join(prefix, "bin")
        program = self.start_as_entry_says(entry, os.path.join(bindir, "skyvane"), bindir)
        self.check_program(program)

    def test_debian_package(self):
        if os.geteuid() != 0 or not shutil.which("apt-get"):
            self.skipTest("installs a package: needs root and apt")
        if "-fsanitize" in self.cache.get("CMAKE_CXX_FLAGS", ""):
            self.skipTest("a sanitizer build is not packaged")
        with machine_lock("skyvane-package-test.lock"):
            if package_installed():
                self.skipTest(f"a {PACKAGE} package is installed here already; left alone")
            packages = os.path.join(self.tmp.name, "packages")
            run(self.cache["CMAKE_CPACK_COMMAND"], "-G", "DEB", "-B", packages,
                "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"))
            debs = [name for name in os.listdir(packages) if name.endswith(".deb")]
            self.assertEqual(len(debs), 1, debs)
            deb = os.path.join(packages, debs[0])

            fields = dict(line.split(": ", 1) for line in run(
                "dpkg-deb", "-f", deb, "Package", "Version", "Section", "Depends").splitlines())
            self.assertEqual(fields["Package"], PACKAGE)
            self.assertEqual(fields["Version"], self.cache["CMAKE_PROJECT_VERSION"])
            depends = {re.split(r"[\s(]", d.strip())[0] for d in fields["Depends"].split(",")}
            # Qt's widgets; libqt6gui6 also holds the xcb platform and JPEG image plugins.
            self.assertLessEqual({"libqt6widgets6", "libqt6gui6", "fonts-liberation",
                                  "fonts-crosextra-carlito"}, depends)

            env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
            try:
                run("apt-get", "install", "-y", "--no-install-recommends", deb, env=env)
                entry = self.check_tree("/usr")
                program = self.start_as_entry_says(entry, "/usr/bin/skyvane")
                self.check_program(program)
            finally:
                # Whatever happened above, the machine is left without the package.
                removal = subprocess.run(["apt-get", "remove", "-y", PACKAGE], env=env,
                                         capture_output=True, text=True)
            self.assertEqual(removal.returncode, 0, removal.stderr)
            self.assertFalse(package_installed())
            for path in ("/usr/bin/skyvane", "/usr/lib/skyvane",
                         "/usr/share/applications/skyvane.desktop"):
                self.assertFalse(os.path.lexists(path), path)

if __name__ == "__main__":
    unittest.main()
