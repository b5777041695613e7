# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""What the tests of the installed program share: the build's settings, the Debian package
made from them, and the checks of an installed tree and of the program started from it."""

import configparser
import filecmp
import os
import re
import shlex
import shutil
import struct
import subprocess
import tempfile

from harness import BODY_FILES, MAIN_TITLE, SOURCE_DIR, Desktop, ProgramTest, require

BUILD_DIR = os.environ.get("SKYVANE_BUILD_DIR", "")
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
PACKAGE = "skyvane"
APP_ID = "example.velbrook.Skyvane"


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


def build_package(cache, directory):
    """Makes the Debian package with cpack into `directory`; returns its path. Under a
    strict umask, since the modes in the package must not depend on the packager's."""
    require({"dpkg-deb": "dpkg", "dpkg-shlibdeps": "dpkg-dev", "file": "file"})
    run(cache["CMAKE_CPACK_COMMAND"], "-G", "DEB", "-B", directory,
        "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
        preexec_fn=lambda: os.umask(0o027))
    debs = [name for name in os.listdir(directory) if name.endswith(".deb")]
    if len(debs) != 1:
        raise AssertionError(f"cpack made {debs}")
    return os.path.join(directory, debs[0])


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", header[16:24])


def entry_value(entry, key):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(entry, encoding="utf-8")
    return parser["Desktop Entry"][key]


class InstalledProgramTest(ProgramTest):
    """The program installed somewhere, started as its desktop entry starts it (the Exec
    command, found on PATH) from some other folder."""

    def setUp(self):
        if not BUILD_DIR:
            self.skipTest("SKYVANE_BUILD_DIR is not set")
        self.cache = build_cache()
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.cwd = os.path.join(self.tmp.name, "elsewhere")
        os.mkdir(self.cwd)

    def check_tree(self, prefix, prefix_is_ours=True):
        """The installed files under `prefix`; returns the desktop entry's path. A prefix
        that is not only ours (/usr) has other programs' metainfo, not checked here."""
        require({"desktop-file-validate": "desktop-file-utils", "appstreamcli": "appstream"})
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

        entry = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
        validation = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                    text=True)
        self.assertEqual((validation.returncode, validation.stdout + validation.stderr),
                         (0, ""))
        icon = entry_value(entry, "Icon")
        for size in ICON_SIZES:
            png = os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                               icon + ".png")
            self.assertEqual(png_size(png), (size, size), png)

        # The software centres' entry: valid, alone and with the desktop entry it launches,
        # and naming the command on PATH.
        metainfo = os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml")
        assert_appstream_valid(self, "validate", metainfo)
        if prefix_is_ours:
            assert_appstream_valid(self, "validate-tree", prefix)
        with open(metainfo, encoding="utf-8") as f:
            self.assertIn(f"<binary>{os.path.basename(link)}</binary>", f.read())
        return entry

    def start_as_entry_says(self, entry, expected_exe, path_first=None, env=None):
        """Starts the Exec command of `entry` in a fresh desktop, with `path_first` ahead of
        PATH and the variables of `env` set, and checks that PATH leads it to
        `expected_exe`."""
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.desktop.env.update(env or {})
        if path_first:
            self.desktop.env["PATH"] = path_first + os.pathsep + self.desktop.env["PATH"]
        command = shlex.split(entry_value(entry, "Exec"))
        self.assertEqual(len(command), 1, command)
        self.exe = command[0]
        self.assertEqual(shutil.which(self.exe, path=self.desktop.env["PATH"]), expected_exe)
        return self.start()

    def assert_icon(self, wid):
        out = self.desktop.run("xprop", "-id", str(wid), "_NET_WM_ICON")
        sizes = {int(w) for w, h in re.findall(r"Icon \((\d+) x (\d+)\)", out) if w == h}
        self.assertLessEqual({16, 32, 48}, sizes, out[:200])

    def check_program(self, program, row=0):
        """Main window, the page of the body in `row` (the Sun's) with the shipped text, and
        the exit question: each with the icon; then Yes ends the program."""
        with open(os.path.join(SOURCE_DIR, "assets", "bodies", BODY_FILES[row]),
                  encoding="utf-8") as f:
            first_line = f.readline().rstrip("\r\n")
        self.assertTrue(first_line.startswith('"'), first_line)
        first_paragraph = first_line[1:].replace('""', '"')

        self.assert_icon(self.desktop.window(MAIN_TITLE))
        page = self.open_page(row)
        self.assert_icon(page)
        text = self.page_text(page)
        self.assertTrue(text.startswith(first_paragraph), text[:200])
        self.desktop.key(page, "shift+Tab", "space")  # Back

        main = self.desktop.window(MAIN_TITLE)
        self.desktop.activate(main)
        self.desktop.open_menu(main, 15, 10)  # "File"
        self.desktop.key(main, "Down", "Return")  # "Exit"
        question = self.desktop.window("Quit?")
        self.assert_icon(question)
        self.desktop.key(question, "Return")  # Yes
        self.assertEqual(program.wait(), 0, program.output())


def assert_appstream_valid(test, command, path):
    """appstreamcli `command` (validate, validate-tree) on `path`, offline: no errors and no
    warnings. Infos may stay; they are printed for the record."""
    require({"appstreamcli": "appstream"})
    result = subprocess.run(["appstreamcli", command, "--no-net", path],
                            capture_output=True, text=True)
    output = result.stdout + result.stderr
    print(f"appstreamcli {command} {os.path.basename(path)}:\n{output}")
    test.assertEqual(result.returncode, 0, output)
    test.assertEqual(re.findall(r"^[EW]: .*", output, re.MULTILINE), [], output)
