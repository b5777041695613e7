# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The Windows build under Wine, for the wine_*.py tests: what scripts/windows.sh made in
the same run (from the environment), the zip unpacked once, Wine's prefix, and skyvane.exe
started under Wine in the test's own X server (harness.py), driven from outside as the
Linux build is.

Run by scripts/windows.sh, from this folder:
    SKYVANE_WINDOWS_ZIP=.../skyvane-1.00-windows-x64.zip SKYVANE_SOURCE_DIR=... \\
        python3 -m unittest discover -v -p 'wine_*.py'
WINEPREFIX is where Wine keeps its Windows folders; without it, a temporary one is made.
Its first start takes a while (Wine creates the prefix), later ones take seconds."""

import atexit
import os
import shutil
import subprocess
import tempfile
import unittest
import zipfile

from harness import MAIN_TITLE, Desktop, Program, ProgramTest

ZIP = os.environ.get("SKYVANE_WINDOWS_ZIP", "")
INSTALLER = os.environ.get("SKYVANE_WINDOWS_INSTALLER", "")
SOURCE_DIR = os.environ.get("SKYVANE_SOURCE_DIR", "")
SCREENSHOTS = os.environ.get("SKYVANE_SCREENSHOT_DIR", "")
# What scripts/windows.sh made and used in the same run: the source archives beside the
# zip, the commit they were made from, the cross-built Qt, and the Windows build folder
# (where the zip is).
APP_SOURCE_ARCHIVE = os.environ.get("SKYVANE_APP_SOURCE_ARCHIVE", "")
QT_SOURCE_ARCHIVE = os.environ.get("SKYVANE_QT_SOURCE_ARCHIVE", "")
BUILT_COMMIT = os.environ.get("SKYVANE_BUILT_COMMIT", "")
QT_PREFIX = os.environ.get("SKYVANE_WIN_QT", "")
# Debian's source of that Qt as scripts/windows.sh unpacked it, once, for the notices.
QT_SOURCE_TREE = os.environ.get("SKYVANE_QT_SOURCE_TREE", "")
BUILD_DIR = os.environ.get("SKYVANE_WINDOWS_BUILD_DIR") or (os.path.dirname(ZIP) if ZIP else "")

# The look probe and the file holder (tests/lookprobe, tests/holdfile), built beside the zip
# and not in it.
PROBES = os.environ.get("SKYVANE_WINDOWS_PROBES") or (
    os.path.join(os.path.dirname(ZIP), "probe") if ZIP else "")
# The tests' installer, built beside them (cmake/SkyvaneWindows.cmake): the installer's own
# script with the test option that the one handed out lacks (/NoElevationTest=).
TEST_INSTALLER = os.path.join(PROBES, "skyvane-test-setup.exe") if PROBES else ""

# Under Wine the program starts and ends more slowly than on Linux, much more so while
# the machine is busy. The deadlines only decide how long a failing test takes to fail.
START_TIMEOUT = 180.0

_unpacked = None
_prefix = None


def prepare():
    """Unpacks the zip and creates Wine's prefix, or brings it up to date, once for all the
    modules of a run; every module calls it from its setUpModule."""
    global _unpacked, _prefix
    if not ZIP or _unpacked:
        return
    if SCREENSHOTS:
        os.makedirs(SCREENSHOTS, exist_ok=True)
    _unpacked = tempfile.TemporaryDirectory()
    atexit.register(_unpacked.cleanup)
    with zipfile.ZipFile(ZIP) as z:
        z.extractall(_unpacked.name)
    if not os.environ.get("WINEPREFIX"):
        _prefix = tempfile.TemporaryDirectory()
        atexit.register(_prefix.cleanup)
        os.environ["WINEPREFIX"] = _prefix.name
    # Creates the prefix, or brings it up to date, before any window is looked for.
    # (Without Wine's 32-bit part it cannot set up the 32-bit side, and says so: that
    # does not matter to a 64-bit program.)
    subprocess.run(["wine", "wineboot", "--init"], env=wine_env(os.environ),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    stop_wine()
    if not os.path.exists(os.path.join(os.environ["WINEPREFIX"], "system.reg")):
        raise RuntimeError("wineboot did not create the Wine prefix " +
                           os.environ["WINEPREFIX"])


def wine_env(env):
    # -all: Wine's own diagnostics would bury the program's output. The empty overrides
    # keep Wine from offering to download its .NET and browser engines.
    return dict(env, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")


def stop_wine():
    """Ends every Windows process of the prefix and Wine's server, and waits for them."""
    subprocess.run(["wineserver", "-k"], env=wine_env(os.environ), check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    subprocess.run(["wineserver", "-w"], env=wine_env(os.environ), check=False, timeout=60)


def package_dir():
    """The folder the zip holds, unpacked."""
    (name,) = os.listdir(_unpacked.name) if ZIP else [""]
    return os.path.join(_unpacked.name, name)


def set_dpi(env, dpi):
    """Wine's screen density, as winecfg sets it; read when Wine next starts."""
    stop_wine()
    subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", str(dpi), "/f"], env=wine_env(env),
                   capture_output=True, check=True, timeout=START_TIMEOUT)
    stop_wine()


def windows_path(path):
    """A Linux path as a Windows program under Wine sees it (the root is drive Z:)."""
    return "Z:" + path.replace("/", "\\")


class WineProgram(Program):
    """skyvane.exe started under Wine, from a folder other than its own."""

    def __init__(self, desktop, exe, cwd):  # pylint: disable=super-init-not-called
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(["wine", exe], cwd=cwd, env=wine_env(desktop.env),
                                     stdout=self.log, stderr=subprocess.STDOUT)


class WineProgramCase(ProgramTest):
    """Each test gets its own X server and a copy of the unpacked zip."""

    def setUp(self):  # pylint: disable=invalid-name
        if not ZIP:
            self.skipTest("SKYVANE_WINDOWS_ZIP is not set")
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.addCleanup(stop_wine)  # before the X server goes
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.appdir = os.path.join(self.tmp.name, "program")
        shutil.copytree(package_dir(), self.appdir)
        self.exe = os.path.join(self.appdir, "skyvane.exe")
        self.cwd = os.path.join(self.tmp.name, "elsewhere")
        os.mkdir(self.cwd)

    def start(self):
        program = WineProgram(self.desktop, self.exe, self.cwd)
        self.addCleanup(program.stop)
        self.desktop.window(MAIN_TITLE, START_TIMEOUT)
        return program


class InstallerCase(unittest.TestCase):
    """A test of the installer: a private desktop, and Wine's environment without the Linux
    desktop's menu entries for the Start-menu shortcuts it makes."""

    def setUp(self):
        if not (ZIP and INSTALLER):
            self.skipTest("SKYVANE_WINDOWS_ZIP or SKYVANE_WINDOWS_INSTALLER is not set")
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.addCleanup(stop_wine)
        self.env = dict(wine_env(self.desktop.env),
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")

    def wine(self, *args, timeout=START_TIMEOUT):
        return subprocess.run(["wine", *args], env=self.env, capture_output=True,
                              timeout=timeout)
