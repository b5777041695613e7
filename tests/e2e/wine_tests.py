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

import getpass
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import unittest
import zipfile

from harness import (BODY_FILES, MAIN_TITLE, PAGE_TITLES, Desktop, Program, ProgramTest,
                     wait_for)

ZIP = os.environ.get("SKYVANE_WINDOWS_ZIP", "")
INSTALLER = os.environ.get("SKYVANE_WINDOWS_INSTALLER", "")
SOURCE_DIR = os.environ.get("SKYVANE_SOURCE_DIR", "")
SCREENSHOTS = os.environ.get("SKYVANE_SCREENSHOT_DIR", "")
# What scripts/windows.sh made and used in the same run: the source archives beside the
# zip, the commit they were made from, and the cross-built Qt.
APP_SOURCE_ARCHIVE = os.environ.get("SKYVANE_APP_SOURCE_ARCHIVE", "")
QT_SOURCE_ARCHIVE = os.environ.get("SKYVANE_QT_SOURCE_ARCHIVE", "")
BUILT_COMMIT = os.environ.get("SKYVANE_BUILT_COMMIT", "")
QT_PREFIX = os.environ.get("SKYVANE_WIN_QT", "")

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

UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUCT = "Velbrook Skyvane"

# What the zip holds beside the program and its body files, and the licence texts that
# are always among LICENSES/.
HANDED_OUT = ["LICENSE", "THIRD-PARTY-NOTICES.txt", "SOURCES.txt"]
LICENCE_TEXTS = ["MIT.txt", "LGPL-3.0-only.txt", "GPL-3.0-only.txt"]

# The look probe and the file holder (tests/lookprobe, tests/holdfile), built beside the zip
# and not in it.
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

    def test_zip_holds_the_program_its_body_files_and_the_licences(self):
        folder = os.path.basename(ZIP)[:-len(".zip")]
        with zipfile.ZipFile(ZIP) as z:
            names = sorted(n for n in z.namelist() if not n.endswith("/"))
        top = sorted(f"{folder}/{n}" for n in BODY_FILES + ["skyvane.exe"] + HANDED_OUT)
        self.assertEqual([n for n in names if "/LICENSES/" not in n], top)
        licences = {n.split("/LICENSES/")[1] for n in names if "/LICENSES/" in n}
        self.assertLessEqual(set(LICENCE_TEXTS), licences)
        # Every licence text that the notices refer to is there, and no other.
        with open(os.path.join(package_dir(), "THIRD-PARTY-NOTICES.txt"),
                  encoding="utf-8") as f:
            referred = set(re.findall(r"LICENSES/([\w.+-]+\.txt)", f.read()))
        self.assertEqual(referred, licences)
        shipped = {name: os.path.join(SOURCE_DIR, "assets", "bodies", name)
                   for name in BODY_FILES}
        shipped["LICENSE"] = os.path.join(SOURCE_DIR, "LICENSE")
        for name in LICENCE_TEXTS[:2]:
            shipped["LICENSES/" + name] = os.path.join(SOURCE_DIR, "LICENSES", name)
        shipped["LICENSES/GPL-3.0-only.txt"] = "/usr/share/common-licenses/GPL-3"
        for name, path in shipped.items():
            with open(path, "rb") as a, open(os.path.join(package_dir(), name), "rb") as b:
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


class WineProgramTest(WineProgramCase):
    """The program from outside, as the Linux end-to-end tests drive it."""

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


class WineHighDpiTest(WineProgramCase):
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


class WineBadFilesTest(WineProgramCase):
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
        self.assertIn("skyvane: Unknown option '--frobnicate'.\nUsage: skyvane ", err)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def tree(folder):
    """Every file under folder, by its path relative to it, with its content."""
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


class HandOutTest(unittest.TestCase):
    """What makes the zip one that may be handed out: the sources it names, and notices
    for everything the built Qt holds."""

    def setUp(self):
        if not (ZIP and APP_SOURCE_ARCHIVE):
            self.skipTest("SKYVANE_WINDOWS_ZIP or SKYVANE_APP_SOURCE_ARCHIVE is not set")

    def read(self, name):
        with open(os.path.join(package_dir(), name), encoding="utf-8") as f:
            return f.read()

    def test_sources_txt_names_the_archives_of_this_run_with_their_sha256(self):
        named = dict(re.findall(r"^  (\S+)\n    SHA-256 ([0-9a-f]{64})$",
                                self.read("SOURCES.txt"), re.M))
        archives = [APP_SOURCE_ARCHIVE] + ([QT_SOURCE_ARCHIVE] if QT_SOURCE_ARCHIVE else [])
        self.assertEqual(named, {os.path.basename(a): sha256(a) for a in archives})

    def test_program_source_is_git_at_the_built_commit(self):
        if not BUILT_COMMIT:
            self.skipTest("built from a source folder that is not a git checkout")
        self.assertIn(f"git commit {BUILT_COMMIT}", " ".join(self.read("SOURCES.txt").split()))
        git = subprocess.run(["git", "-C", SOURCE_DIR, "archive", "--format=tar",
                              BUILT_COMMIT], capture_output=True, check=True).stdout

        def files(tar, prefixed):
            return {m.name.split("/", 1)[1] if prefixed else m.name: tar.extractfile(m).read()
                    for m in tar if m.isfile()}
        with tarfile.open(fileobj=io.BytesIO(git)) as tar:
            expected = files(tar, False)
        with tarfile.open(APP_SOURCE_ARCHIVE) as tar:
            self.assertEqual(files(tar, True), expected)

    def test_qt_source_is_the_whole_source_package_and_the_patches(self):
        if not QT_SOURCE_ARCHIVE:
            self.skipTest("linked with a Qt of one's own: no Qt source archive")
        with tarfile.open(QT_SOURCE_ARCHIVE) as tar:
            files = {m.name.split("/", 1)[1]: tar.extractfile(m).read()
                     for m in tar if m.isfile() and not m.name.endswith(".orig.tar.xz")}
            sizes = {m.name.split("/", 1)[1]: m.size for m in tar if m.isfile()}
            origs = [m for m in tar if m.name.endswith(".orig.tar.xz")]
            orig_hash = hashlib.sha256(tar.extractfile(origs[0]).read()).hexdigest()
        (dsc,) = [n for n in files if n.endswith(".dsc")]
        # Every file the .dsc lists, with the checksum it gives.
        listed = re.search(r"^Checksums-Sha256:\n((?: .*\n)+)",
                           files[dsc].decode(), re.M).group(1)
        for checksum, size, name in (line.split() for line in listed.splitlines()):
            self.assertEqual(sizes.get(name), int(size), name)
            got = orig_hash if name.endswith(".orig.tar.xz") else \
                hashlib.sha256(files[name]).hexdigest()
            self.assertEqual(got, checksum, name)
        patches = os.path.join(SOURCE_DIR, "scripts", "qt-patches")
        for name in os.listdir(patches):
            with open(os.path.join(patches, name), "rb") as f:
                self.assertEqual(files.get("patches/" + name), f.read(), name)
        self.assertIn(b"-xplatform win32-g++", files["configure-options.txt"])

    def test_notices_name_every_part_built_into_qt(self):
        if not (QT_SOURCE_ARCHIVE and QT_PREFIX):
            self.skipTest("SKYVANE_QT_SOURCE_ARCHIVE or SKYVANE_WIN_QT is not set")
        notices = " ".join(self.read("THIRD-PARTY-NOTICES.txt").split())
        with open(os.path.join(QT_PREFIX, "mkspecs", "modules", "qt_lib_core.pri"),
                  encoding="utf-8") as f:
            version = re.search(r"^QT\.core\.VERSION = (\S+)$", f.read(), re.M).group(1)
        for text in (f"uses Qt {version}", "GNU Lesser General Public License version 3",
                     "based in part on the work of the Independent JPEG Group",
                     "The FreeType Project (www.freetype.org)", "mingw-w64-common"):
            self.assertTrue(text in notices, text)
        with open("/usr/share/doc/mingw-w64-common/copyright", "rb") as a, \
                open(os.path.join(package_dir(), "LICENSES", "mingw-w64-runtime.txt"),
                     "rb") as b:
            self.assertEqual(a.read(), b.read())

        # What the built Qt holds, by its own static libraries: the object files in them,
        # named after their source files. A third-party part is built in when one of its
        # source files, by a name no other file in the Qt source has, is among them.
        objects = set()
        for root, _, names in os.walk(QT_PREFIX):
            for name in names:
                if name.endswith(".a"):
                    objects.update(subprocess.run(
                        ["x86_64-w64-mingw32-ar", "t", os.path.join(root, name)],
                        capture_output=True, text=True, check=True).stdout.split())
        parts, units = self.attributions()
        built = set()
        for name, sources in parts:
            unique = [s for s in sources if units[os.path.basename(s)] == 1]
            if any(os.path.basename(s) + ".obj" in objects for s in unique):
                built.add(name)
        # Those Qt always has on Windows (Unicode tables, zlib, ...) and those of the
        # configure options, whichever they are.
        self.assertGreaterEqual(len(built), 5, built)
        missing = sorted(n for n in built if " ".join(n.split()) not in notices)
        self.assertEqual(missing, [], "built into Qt but not in THIRD-PARTY-NOTICES.txt")

    def attributions(self):
        """(name, source files) of each part that a qt_attribution.json under src/ in
        the Qt source names, and how many files of the Qt source have each file name."""
        with tarfile.open(QT_SOURCE_ARCHIVE) as outer:
            (orig,) = [m for m in outer if m.name.endswith(".orig.tar.xz")]
            with tarfile.open(fileobj=outer.extractfile(orig), mode="r|xz") as tar:
                paths, jsons = [], {}
                for member in tar:
                    if not member.isfile():
                        continue
                    path = member.name.split("/", 1)[1]
                    paths.append(path)
                    if path.startswith("src/") and path.endswith("/qt_attribution.json"):
                        jsons[path] = tar.extractfile(member).read().decode()
        units = {}
        for path in paths:
            units[os.path.basename(path)] = units.get(os.path.basename(path), 0) + 1
        compiled = (".c", ".cc", ".cpp")
        parts = []
        for path, text in jsons.items():
            folder = os.path.dirname(path)
            data = json.loads(text, strict=False)
            for entry in data if isinstance(data, list) else [data]:
                named = re.split(r"[\s,]+", entry.get("Files") or entry.get("Path") or "")
                roots = [os.path.normpath(os.path.join(folder, n)) for n in named if n] \
                    or [folder]
                sources = [p for p in paths if p.endswith(compiled) and any(
                    p == r or p.startswith(r + "/") for r in roots)]
                parts.append((entry.get("Name", entry["Id"]), sources))
        return parts, units


class InstallerTest(unittest.TestCase):
    """The installer and its uninstaller, silent, in Wine's C: drive: for the user by
    default, for all users with /AllUsers; an update over an edited body file."""

    def setUp(self):
        if not (ZIP and INSTALLER):
            self.skipTest("SKYVANE_WINDOWS_ZIP or SKYVANE_WINDOWS_INSTALLER is not set")
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.addCleanup(stop_wine)
        # No menu entries for the Linux desktop from Wine's Start-menu shortcuts.
        self.env = dict(wine_env(self.desktop.env),
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        profile = os.path.join(drive_c, "users", getpass.getuser())
        start_menu = os.path.join("Microsoft", "Windows", "Start Menu", "Programs",
                                  PRODUCT + ".lnk")
        self.places = {
            "user": (os.path.join(profile, "AppData", "Local", "Programs", PRODUCT),
                     os.path.join(profile, "AppData", "Roaming", start_menu),
                     "HKCU", f"C:\\users\\{getpass.getuser()}\\AppData\\Local\\Programs"),
            "all": (os.path.join(drive_c, "Program Files", PRODUCT),
                    os.path.join(drive_c, "ProgramData", start_menu),
                    "HKLM", "C:\\Program Files"),
        }
        # What a run that failed half-way left behind.
        for folder, shortcut, root, _ in self.places.values():
            self.wine("reg", "delete", f"{root}\\{UNINSTALL}\\{PRODUCT}", "/f")
            shutil.rmtree(folder, ignore_errors=True)
            if os.path.exists(shortcut):
                os.remove(shortcut)
            self.addCleanup(shutil.rmtree, folder, ignore_errors=True)

    def wine(self, *args, timeout=START_TIMEOUT):
        return subprocess.run(["wine", *args], env=self.env, capture_output=True,
                              timeout=timeout)

    def entries(self, root):
        """The uninstall entries of the program under root (HKCU or HKLM)."""
        out = self.wine("reg", "query", f"{root}\\{UNINSTALL}").stdout.decode(errors="replace")
        return [line for line in out.splitlines() if line.strip().endswith("\\" + PRODUCT)]

    def install(self, *args):
        self.assertEqual(self.wine(INSTALLER, "/S", *args).returncode, 0)

    def uninstall(self, folder):
        # The uninstaller copies itself elsewhere and returns at once: wait for its work.
        self.assertEqual(self.wine(os.path.join(folder, "Uninstall.exe"), "/S").returncode, 0)
        wait_for(lambda: not os.path.exists(os.path.join(folder, "Uninstall.exe")),
                 START_TIMEOUT, "the uninstall")

    def check_installed(self, mode):
        folder, shortcut, root, windows_parent = self.places[mode]
        other = self.places["all" if mode == "user" else "user"]
        expected = tree(package_dir())
        installed = tree(folder)
        self.assertIn("Uninstall.exe", installed)
        del installed["Uninstall.exe"]
        self.assertEqual(sorted(installed), sorted(expected))
        for name, data in expected.items():
            self.assertEqual(installed[name], data, name)
        with open(shortcut, "rb") as f:
            link = f.read()
        target = f"{windows_parent}\\{PRODUCT}\\skyvane.exe"
        self.assertTrue(target.encode("utf-16-le") in link or target.encode() in link, link)
        self.assertEqual(len(self.entries(root)), 1)
        self.assertEqual(self.entries(other[2]), [])
        self.assertFalse(os.path.exists(other[0]))
        self.assertFalse(os.path.exists(other[1]))

    def check_uninstalled(self, mode, left=()):
        folder, shortcut, root, _ = self.places[mode]
        wait_for(lambda: sorted(tree(folder)) == sorted(left), START_TIMEOUT,
                 "the uninstaller's removals")
        self.assertEqual(os.path.exists(folder), bool(left))
        self.assertFalse(os.path.exists(shortcut))
        self.assertEqual(self.entries(root), [])

    def test_for_the_user_update_keeps_an_edited_body_file(self):
        self.install()
        self.check_installed("user")
        folder, _, root, _ = self.places["user"]

        # Started from its folder, from elsewhere, it finds its body files beside it.
        program = WineProgram(self.desktop, os.path.join(folder, "skyvane.exe"),
                              tempfile.gettempdir())
        self.addCleanup(program.stop)
        main = self.desktop.window(MAIN_TITLE, START_TIMEOUT)
        self.desktop.activate(main)
        self.desktop.key("Return")  # the Sun
        self.desktop.window("Velbrook Skyvane - " + PAGE_TITLES[0])
        self.assertEqual(self.desktop.visible_windows("Velbrook Skyvane"), [])  # no report
        program.proc.kill()
        program.wait()

        # A teacher's Mars.txt; and Venus.txt as an earlier version installed it, which an
        # update replaces.
        edited = b"Mars, as our class sees it.\r\n"
        with open(os.path.join(folder, "Mars.txt"), "wb") as f:
            f.write(edited)
        earlier = b"Venus, as an earlier version had it.\r\n"
        with open(os.path.join(folder, "Venus.txt"), "wb") as f:
            f.write(earlier)
        self.wine("reg", "add", f"{root}\\{UNINSTALL}\\{PRODUCT}", "/v", "SHA-256 Venus.txt",
                  "/d", hashlib.sha256(earlier).hexdigest(), "/f")
        self.install()
        with open(os.path.join(folder, "Mars.txt"), "rb") as f:
            self.assertEqual(f.read(), edited)
        shipped = tree(package_dir())
        with open(os.path.join(folder, "Mars.new.txt"), "rb") as f:
            self.assertEqual(f.read(), shipped["Mars.txt"])
        with open(os.path.join(folder, "Venus.txt"), "rb") as f:
            self.assertEqual(f.read(), shipped["Venus.txt"])
        self.assertEqual(len(self.entries(root)), 1)

        # The edited file stays; the text set beside it goes with the rest.
        self.uninstall(folder)
        self.check_uninstalled("user", left=["Mars.txt"])
        with open(os.path.join(folder, "Mars.txt"), "rb") as f:
            self.assertEqual(f.read(), edited)

    def test_for_all_users(self):
        self.install("/AllUsers")
        self.check_installed("all")
        self.uninstall(self.places["all"][0])
        self.check_uninstalled("all")


if __name__ == "__main__":
    unittest.main()
