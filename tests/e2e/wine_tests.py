# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The Windows build as it is handed out: the zip's content, what skyvane.exe holds (the
GUI subsystem, no DLL beyond Windows' own, its icon and version details), and the program
under Wine in its own X server, driven from outside as the Linux build is.

Run by scripts/windows.sh, from this folder:
    SKYVANE_WINDOWS_ZIP=.../skyvane-1.00-windows-x64.zip SKYVANE_SOURCE_DIR=... \\
        python3 -m unittest -v wine_tests
WINEPREFIX is where Wine keeps its Windows folders; without it, a temporary one is made.
Its first start takes a while (Wine creates the prefix), later ones take seconds."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile

from harness import (BODY_FILES, MAIN_TITLE, PAGE_TITLES, Desktop, Program, ProgramTest,
                     wait_for)

ZIP = os.environ.get("SKYVANE_WINDOWS_ZIP", "")
INSTALLER = os.environ.get("SKYVANE_WINDOWS_INSTALLER", "")
SOURCE_DIR = os.environ.get("SKYVANE_SOURCE_DIR", "")
SCREENSHOTS = os.environ.get("SKYVANE_SCREENSHOT_DIR", "")

# Under Wine the program starts and ends more slowly than on Linux, much more so while
# the machine is busy. The deadlines only decide how long a failing test takes to fail.
START_TIMEOUT = 180.0

# DLLs that come with Windows 10 and later, the versions Qt 6 runs on. Anything else
# imported (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll, Qt6*.dll, ...) would
# have to be shipped.
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "comctl32.dll", "comdlg32.dll", "d3d11.dll", "d3d9.dll",
    "dwmapi.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "mpr.dll",
    "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll", "rpcrt4.dll", "setupapi.dll",
    "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll", "bcrypt.dll", "crypt32.dll",
    "dwrite.dll", "secur32.dll",
}

UNINSTALL_KEY = (r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
                 r"\Velbrook Skyvane")

_unpacked = None
_prefix = None


def setUpModule():
    global _unpacked, _prefix
    if not ZIP:
        return
    if SCREENSHOTS:
        os.makedirs(SCREENSHOTS, exist_ok=True)
    _unpacked = tempfile.TemporaryDirectory()
    with zipfile.ZipFile(ZIP) as z:
        z.extractall(_unpacked.name)
    if not os.environ.get("WINEPREFIX"):
        _prefix = tempfile.TemporaryDirectory()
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


def tearDownModule():
    for folder in (_unpacked, _prefix):
        if folder:
            folder.cleanup()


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
    (name,) = os.listdir(_unpacked.name) if ZIP else [""]
    return os.path.join(_unpacked.name, name)


class ZipTest(unittest.TestCase):
    def setUp(self):
        if not ZIP:
            self.skipTest("SKYVANE_WINDOWS_ZIP is not set")

    def test_zip_holds_the_program_its_body_files_and_the_licence(self):
        folder = os.path.basename(ZIP)[:-len(".zip")]
        with zipfile.ZipFile(ZIP) as z:
            names = sorted(n for n in z.namelist() if not n.endswith("/"))
        expected = sorted(f"{folder}/{n}" for n in BODY_FILES + ["skyvane.exe", "LICENSE"])
        self.assertEqual(names, expected)
        for name in BODY_FILES + ["LICENSE"]:
            shipped = os.path.join(SOURCE_DIR, "assets", "bodies", name)
            if name == "LICENSE":
                shipped = os.path.join(SOURCE_DIR, "LICENSE")
            with open(shipped, "rb") as a, open(os.path.join(package_dir(), name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)

    def objdump(self):
        return subprocess.run(
            ["x86_64-w64-mingw32-objdump", "-p", os.path.join(package_dir(), "skyvane.exe")],
            capture_output=True, text=True, check=True).stdout

    def test_exe_is_a_gui_program_needing_no_dll_of_its_own(self):
        headers = self.objdump()
        self.assertIn("(Windows GUI)", re.search(r"Subsystem\s+.*", headers).group(0))
        imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
        self.assertIn("kernel32.dll", imported)
        # api-ms-win-*: Windows' API sets, which its loader maps to its own DLLs.
        own = {n for n in imported - SYSTEM_DLLS if not n.startswith("api-ms-win-")}
        self.assertEqual(own, set())

    def resource(self, *type_args):
        return subprocess.run(
            ["wrestool", "-x", *type_args, os.path.join(package_dir(), "skyvane.exe")],
            capture_output=True, check=True).stdout

    def test_exe_carries_its_version_details(self):
        # The raw VS_VERSIONINFO block: its strings are UTF-16 pairs of name and value.
        info = self.resource("--raw", "--type=16").decode("utf-16-le", errors="replace")
        fields = dict(re.findall(r"(\w+)\x00+([^\x00]+)\x00", info))
        self.assertEqual(fields.get("ProductName"), "Velbrook Skyvane")
        self.assertEqual(fields.get("OriginalFilename"), "skyvane.exe")
        self.assertEqual(fields.get("FileVersion"), "1.00")
        self.assertEqual(fields.get("ProductVersion"), "1.00")

    def test_exe_carries_the_program_icon(self):
        # wrestool rebuilds an .ico file from the icon group: it must hold the same images
        # as the project's icon.
        with tempfile.TemporaryDirectory() as tmp:
            extracted = os.path.join(tmp, "extracted.ico")
            with open(extracted, "wb") as f:
                f.write(self.resource("--type=14"))
            listing = lambda path: sorted(subprocess.run(
                ["icotool", "-l", path], capture_output=True, text=True,
                check=True).stdout.replace(path, "").splitlines())
            shipped = listing(os.path.join(SOURCE_DIR, "assets", "icon", "skyvane.ico"))
            self.assertTrue(shipped)
            self.assertEqual(listing(extracted), shipped)


class WineProgram(Program):
    """skyvane.exe started under Wine, from a folder other than its own."""

    def __init__(self, desktop, exe, cwd):  # pylint: disable=super-init-not-called
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(["wine", exe], cwd=cwd, env=wine_env(desktop.env),
                                     stdout=self.log, stderr=subprocess.STDOUT)


class WineProgramTest(ProgramTest):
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

    def test_main_window_title_size_and_exit(self):
        program = self.start()
        main = self.desktop.window(MAIN_TITLE)
        if SCREENSHOTS:
            self.desktop.screenshot(os.path.join(SCREENSHOTS, "wine-main.png"), main)
        _, _, width, height = self.desktop.geometry(main)
        self.assertEqual(width, 588)
        self.assertTrue(372 + 15 <= height <= 372 + 40, height)  # client area + menu bar

        for answer, ends in (("Escape", False), ("Return", True)):  # No, then Yes
            self.desktop.activate(main)
            self.desktop.click(main, 15, 10)  # "File"
            self.desktop.key("Down", "Return")  # its one item, "Exit"
            self.desktop.window("Quit?")
            self.desktop.key(answer)
            if not ends:
                self.desktop.no_window("Quit?")
                self.assertTrue(program.running())
        self.assertEqual(program.wait(START_TIMEOUT), 0, program.output())

    def test_keyboard_opens_a_page_with_its_text(self):
        # Windows-1252, as the body files are: \xe9 is one byte, not UTF-8's two.
        self.write_body("Mars.txt", 'Mars, "the red planet, caf\xe9"\r\n"sand\nand ice"\n'
                        .encode("cp1252"))
        program = self.start()
        page = self.open_page(4)  # Mars
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [])
        if SCREENSHOTS:
            self.desktop.screenshot(os.path.join(SCREENSHOTS, "wine-mars.png"), page)
        text = self.page_text(page).replace("\r\n", "\n")
        self.assertEqual(text, "Marsthe red planet, caf\xe9sand\nand ice")
        self.desktop.key("shift+Tab", "space")  # Back
        self.desktop.window(MAIN_TITLE)
        self.assertEqual(self.desktop.visible_windows("Velbrook Skyvane - Mars"), [])
        self.assertTrue(program.running())

    def test_missing_file_is_reported_and_ends_the_program(self):
        os.remove(os.path.join(self.appdir, "Mars.txt"))
        program = self.start()
        self.open_page(4)  # Mars
        report = self.desktop.window("Velbrook Skyvane")
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [])
        self.desktop.activate(report)
        message = self.desktop.copy("ctrl+c")  # a message box copies its whole text
        # Wine shows the Linux root as drive Z:, and the program writes Windows paths.
        path = "Z:" + os.path.join(self.appdir, "Mars.txt").replace("/", "\\")
        self.assertIn(path, message)
        self.assertIn("not found", message)
        self.desktop.key("Return")
        self.assertEqual(program.wait(START_TIMEOUT), 1, program.output())



class InstallerTest(unittest.TestCase):
    """The installer and its uninstaller, both silent, in Wine's C: drive."""

    def setUp(self):
        if not (ZIP and INSTALLER):
            self.skipTest("SKYVANE_WINDOWS_ZIP or SKYVANE_WINDOWS_INSTALLER is not set")
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.addCleanup(stop_wine)
        drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        self.folder = os.path.join(drive_c, "Program Files", "Velbrook Skyvane")
        self.shortcut = os.path.join(drive_c, "ProgramData", "Microsoft", "Windows",
                                     "Start Menu", "Programs", "Velbrook Skyvane.lnk")
        # What a run that failed half-way left behind.
        shutil.rmtree(self.folder, ignore_errors=True)
        if os.path.exists(self.shortcut):
            os.remove(self.shortcut)
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def wine(self, *args, timeout=START_TIMEOUT):
        return subprocess.run(["wine", *args], env=wine_env(self.desktop.env),
                              capture_output=True, timeout=timeout)

    def registered(self):
        return self.wine("reg", "query", UNINSTALL_KEY, "/v", "DisplayName").returncode == 0

    def test_install_start_and_uninstall(self):
        self.assertEqual(self.wine(INSTALLER, "/S").returncode, 0)
        expected = sorted(BODY_FILES + ["skyvane.exe", "LICENSE", "Uninstall.exe"])
        self.assertEqual(sorted(os.listdir(self.folder)), expected)
        for name in BODY_FILES + ["skyvane.exe", "LICENSE"]:
            with open(os.path.join(package_dir(), name), "rb") as a, \
                    open(os.path.join(self.folder, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)
        with open(self.shortcut, "rb") as f:
            link = f.read()
        target = "C:\\Program Files\\Velbrook Skyvane\\skyvane.exe"
        self.assertTrue(target.encode("utf-16-le") in link or target.encode() in link, link)
        self.assertTrue(self.registered())

        # Started from Program Files, from elsewhere, it finds its body files beside it.
        program = WineProgram(self.desktop, os.path.join(self.folder, "skyvane.exe"),
                              tempfile.gettempdir())
        self.addCleanup(program.stop)
        main = self.desktop.window(MAIN_TITLE, START_TIMEOUT)
        self.desktop.activate(main)
        self.desktop.key("Return")  # the Sun
        self.desktop.window("Velbrook Skyvane - " + PAGE_TITLES[0])
        self.assertEqual(self.desktop.visible_windows("Velbrook Skyvane"), [])  # no report
        program.proc.kill()
        program.wait()

        # The uninstaller copies itself elsewhere and returns at once: wait for its work.
        self.assertEqual(self.wine(os.path.join(self.folder, "Uninstall.exe"), "/S")
                         .returncode, 0)
        wait_for(lambda: not os.path.exists(self.folder), START_TIMEOUT, "the uninstall")
        self.assertFalse(os.path.exists(self.shortcut))
        self.assertFalse(self.registered())


if __name__ == "__main__":
    unittest.main()
