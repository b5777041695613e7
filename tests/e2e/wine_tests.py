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

import json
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

# The look probe and the file holder (tests/lookprobe), built beside the zip and not in it.
PROBES = os.environ.get("SKYVANE_WINDOWS_PROBES") or (
    os.path.join(os.path.dirname(ZIP), "probe") if ZIP else "")

# The face each font of the windows is drawn with, and its size in pixels at 96 dpi (and,
# in Qt's device-independent pixels, at any density): the face itself where Windows has
# it, else its metric-compatible twin, which Wine takes from the Linux fonts (Wine has
# neither Arial nor Calibri). "MS Sans Serif" is a bitmap font on Windows: never itself.
FONT_TABLE = {
    "MS Sans Serif 8.25": ({"Microsoft Sans Serif", "Liberation Sans"}, 11),
    "Arial 12": ({"Arial", "Liberation Sans"}, 16),
    "Calibri 12": ({"Calibri", "Carlito"}, 16),
    "Calibri 14.25": ({"Calibri", "Carlito"}, 19),
}
# Every face anything may be drawn with: the table's, and the system's own sans-serif
# faces for menus and message boxes (Windows 10 and 11, Wine). Never a serif one.
SANS_FACES = {"Microsoft Sans Serif", "Liberation Sans", "Arial", "Calibri", "Carlito",
              "Segoe UI", "Tahoma", "DejaVu Sans"}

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


class WineLookTest(unittest.TestCase):
    """How the windows are drawn under Wine, read from inside by skyvane-lookprobe, which
    builds them as the program does: the face and size of every font, that no face is a
    serif one, that every frame's caption is whole, and that the pictures are decoded for
    the screen's density; at 96 dpi and at 144 dpi (150 %)."""

    def setUp(self):
        self.probe = os.path.join(PROBES, "skyvane-lookprobe.exe")
        if not (ZIP and os.path.exists(self.probe)):
            self.skipTest("SKYVANE_WINDOWS_ZIP is not set or skyvane-lookprobe.exe not built")
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.addCleanup(set_dpi, self.desktop.env, 96)

    def look(self, dpi):
        set_dpi(self.desktop.env, dpi)
        result = subprocess.run(["wine", self.probe], env=wine_env(self.desktop.env),
                                capture_output=True, timeout=START_TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_fonts_captions_and_pictures_at_96_and_144_dpi(self):
        for dpi in (96, 144):
            with self.subTest(dpi=dpi):
                look = self.look(dpi)
                self.assertEqual(look["devicePixelRatio"], dpi / 96)
                fonts = look["fonts"]
                for role, (faces, pixels) in FONT_TABLE.items():
                    self.assertIn(fonts[role]["family"], faces, role)
                    self.assertEqual(fonts[role]["pixels"], pixels, role)
                # The menu bar and its menu in the system's menu font, not the window's.
                for role in ("menu bar", "menu"):
                    self.assertEqual(fonts[role]["pixels"],
                                     fonts["system menu font"]["pixels"], role)
                for role in ("menu bar", "menu", "message box"):
                    self.assertIn(fonts[role]["family"], SANS_FACES, role)
                self.assertLessEqual(set(look["families"]), SANS_FACES)
                self.assertEqual({name: problems for name, problems in look["captions"].items()
                                  if problems}, {})
                self.assertEqual(len(look["pictures"]), len(BODY_FILES))
                for page, picture in look["pictures"].items():
                    # Drawn from a picture of the screen's own pixels: sharp, not scaled up.
                    width, height = picture["box"]
                    device = [int(side * dpi / 96 + 0.5) for side in (width, height)]
                    self.assertEqual(picture["pixmap"], device, page)
                    self.assertEqual(picture["devicePixelRatio"], dpi / 96, page)


class WineHighDpiTest(WineProgramTest):
    """The real program at 144 dpi, measured from outside: every window one and a half
    times its size at 96 dpi."""

    def size_of(self, title):
        return self.desktop.geometry(self.desktop.window(title))[2:]

    def test_every_window_is_one_and_a_half_times_its_96_dpi_size(self):
        self.addCleanup(set_dpi, self.desktop.env, 96)
        set_dpi(self.desktop.env, 96)
        program = self.start()
        main_96 = self.size_of(MAIN_TITLE)
        program.proc.kill()
        program.wait(START_TIMEOUT)
        stop_wine()

        set_dpi(self.desktop.env, 144)
        self.start()
        main = self.desktop.window(MAIN_TITLE)
        if SCREENSHOTS:
            self.desktop.screenshot(os.path.join(SCREENSHOTS, "wine-main-144dpi.png"), main)
        width, height = self.size_of(MAIN_TITLE)
        self.assertEqual((main_96[0], width), (588, 882))
        # The menu bar's height follows the menu font, which is rounded to whole pixels.
        self.assertAlmostEqual(height, main_96[1] * 1.5, delta=2)
        for row, title in enumerate(PAGE_TITLES):
            with self.subTest(title):
                if row == 0:
                    page = self.open_page(0)
                else:  # back on the main window, the previous page's button has the focus
                    self.desktop.activate(self.desktop.window(MAIN_TITLE))
                    self.desktop.key("Tab", "space")
                    page = self.desktop.window("Velbrook Skyvane - " + title)
                if SCREENSHOTS and row == 4:
                    self.desktop.screenshot(os.path.join(SCREENSHOTS, "wine-mars-144dpi.png"),
                                            page)
                self.assertEqual(self.desktop.geometry(page)[2:], (879, 669))  # 586 x 446
                self.desktop.activate(page)
                self.desktop.key("space")  # Back, which has the focus
                self.desktop.window(MAIN_TITLE)


class WineBadFilesTest(WineProgramTest):
    """Body files that Windows can refuse: each shows the page with the one clear report,
    and the program then ends, never hanging."""

    def reported(self, program, *reasons):
        self.open_page(4)  # Mars
        report = self.desktop.window("Velbrook Skyvane", START_TIMEOUT)
        self.desktop.activate(report)
        message = self.desktop.copy("ctrl+c")
        self.assertIn(windows_path(os.path.join(self.appdir, "Mars.txt")), message)
        for reason in reasons:
            self.assertIn(reason, message)
        self.desktop.key("Return")
        self.assertEqual(program.wait(START_TIMEOUT), 1, program.output())

    def test_a_folder_named_like_the_file(self):
        mars = os.path.join(self.appdir, "Mars.txt")
        os.remove(mars)
        os.mkdir(mars)
        self.reported(self.start(), "It is a folder, not a file.")

    def test_a_file_another_program_holds_open_sharing_nothing(self):
        holder = subprocess.Popen(
            ["wine", os.path.join(PROBES, "skyvane-holdfile.exe"),
             windows_path(os.path.join(self.appdir, "Mars.txt"))],
            env=wine_env(self.desktop.env), stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(holder.wait, START_TIMEOUT)
        self.addCleanup(holder.stdin.close)  # lets it go
        self.assertEqual(holder.stdout.readline().strip(), b"held")
        self.reported(self.start(), "It could not be opened")

    def test_a_program_folder_longer_than_260_characters(self):
        deep = os.path.join(self.tmp.name, *["a-folder-name-of-forty-characters-long-x"] * 6,
                            "program")
        shutil.copytree(self.appdir, deep)
        self.appdir, self.exe = deep, os.path.join(deep, "skyvane.exe")
        self.assertGreater(len(windows_path(os.path.join(deep, "Mars.txt"))), 260)
        self.write_body("Mars.txt", b"alpha,beta\r\n")
        self.start()
        page = self.open_page(4)  # Mars
        self.assertEqual(self.page_text(page), "alphabeta")
        self.assertEqual(self.desktop.visible_windows("Velbrook Skyvane"), [])


class WineCommandLineTest(unittest.TestCase):
    """--help, --version and a refused option under Wine, which hands the program its own
    standard output and error (as a redirection in cmd.exe would), with no display: the
    same texts and statuses as on Linux. (Which way an answer takes where Windows gives no
    handle is tested in process, tst_console.)"""

    def setUp(self):
        if not ZIP:
            self.skipTest("SKYVANE_WINDOWS_ZIP is not set")

    def run_program(self, *args):
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        result = subprocess.run(["wine", os.path.join(package_dir(), "skyvane.exe"), *args],
                                env=wine_env(env), capture_output=True, timeout=START_TIMEOUT)
        # A file or a pipe gets Windows line ends.
        text = lambda b: b.decode().replace("\r\n", "\n")
        return result.returncode, text(result.stdout), text(result.stderr)

    def test_answers_and_statuses(self):
        # Standard error may also hold what Wine itself has to say.
        status, out, err = self.run_program("--version")
        self.assertEqual((status, out), (0, "skyvane 1.00\n"), err)
        self.assertNotIn("skyvane", err)
        status, out, err = self.run_program("--help")
        self.assertEqual(status, 0, err)
        self.assertTrue(out.startswith("Usage: skyvane "), out)
        self.assertNotIn("skyvane", err)
        status, out, err = self.run_program("--frobnicate")
        self.assertEqual((status, out), (2, ""), err)
        self.assertIn("skyvane: Unknown option 'frobnicate'.\nUsage: skyvane ", err)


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
