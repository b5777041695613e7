# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""What Qt reads at start-up on Windows: nothing from a folder that another user of the
computer could have created. The static Qt was built for the prefix /skyvane-qt, on
Windows \\skyvane-qt on the current drive; and Qt counts C:\\ProgramData among its
configuration folders. Any user may create folders in both."""

import getpass
import os
import shutil
import subprocess
import tempfile

from harness import MAIN_TITLE, PAGE_TITLES
from wine import INSTALLER, START_TIMEOUT, InstallerCase, prepare, stop_wine

PRODUCT = "Velbrook Skyvane"
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
# What Qt looks for plugins in, under its plugin folders.
PLUGIN_KINDS = ("platforms", "styles", "imageformats", "iconengines", "accessible",
                "accessiblebridge", "platformthemes", "platforminputcontexts", "generic")


def setUpModule():  # pylint: disable=invalid-name
    prepare()


class QtFoldersTest(InstallerCase):
    """The program installed for all users in Program Files, started in a language it
    carries no translation for, with Qt's files planted where another user could put them:
    none of them is opened, by Wine's trace of every file access."""

    def setUp(self):
        super().setUp()
        self.drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        self.folder = os.path.join(self.drive_c, "Program Files", PRODUCT)
        self.addCleanup(self.remove_install)
        self.remove_install()
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def remove_install(self):
        self.wine("reg", "delete", f"HKLM\\{UNINSTALL}\\{PRODUCT}", "/f")
        shutil.rmtree(self.folder, ignore_errors=True)
        shortcut = os.path.join(self.drive_c, "ProgramData", "Microsoft", "Windows",
                                "Start Menu", "Programs", PRODUCT + ".lnk")
        if os.path.exists(shortcut):
            os.remove(shortcut)

    @staticmethod
    def plant(path, data):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def test_nothing_is_opened_from_the_qt_prefix_or_programdata(self):
        self.assertEqual(self.wine(INSTALLER, "/S", "/AllUsers").returncode, 0)
        exe = os.path.join(self.folder, "skyvane.exe")
        self.assertTrue(os.path.exists(exe))

        # Another user's files: Hebrew's translation of Qt as Greek's (it would lay the
        # windows out right to left), logging rules, and a "plugin" of every kind.
        prefix = os.path.join(self.drive_c, "skyvane-qt")
        project = os.path.join(self.drive_c, "ProgramData", "QtProject")
        for folder in (prefix, project):
            shutil.rmtree(folder, ignore_errors=True)
            self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        with open("/usr/share/qt6/translations/qtbase_he.qm", "rb") as f:
            self.plant(os.path.join(prefix, "translations", "qtbase_el.qm"), f.read())
        rules = b"[Rules]\n*.debug=true\n"
        self.plant(os.path.join(prefix, "qtlogging.ini"), rules)
        for kind in PLUGIN_KINDS:
            self.plant(os.path.join(prefix, "plugins", kind, "planted.dll"), b"MZ")
        self.plant(os.path.join(project, "qtlogging.ini"), rules)

        # Greek, which the program carries no translation of Qt's for. Wine gives a program
        # the Windows locale of its Unix one, made for the test into a folder of its own.
        locales = os.path.join(self.tmp.name, "locales")
        os.mkdir(locales)
        subprocess.run(["localedef", "-i", "el_GR", "-f", "UTF-8",
                        os.path.join(locales, "el_GR.UTF-8")], check=True, capture_output=True)
        stop_wine()  # a running wineserver keeps the locale it started with
        trace_path = os.path.join(self.tmp.name, "trace.txt")
        env = dict(self.env, WINEDEBUG="+file", LOCPATH=locales, LANG="el_GR.UTF-8",
                   LC_ALL="el_GR.UTF-8")
        # Started in its folder, as its Start-menu entry starts it: Qt's prefix, a path
        # without a drive, is then C:\skyvane-qt.
        with open(trace_path, "wb") as trace:
            proc = subprocess.Popen(["wine", exe], cwd=self.folder, env=env,
                                    stdout=subprocess.DEVNULL, stderr=trace)
        self.addCleanup(proc.wait, START_TIMEOUT)
        self.addCleanup(proc.kill)
        # The main window, and a page with its picture (the image format plugins).
        main = self.desktop.window(MAIN_TITLE, START_TIMEOUT)
        self.desktop.activate(main)
        self.desktop.key(main, "Tab", "Tab", "Tab", "Tab", "space")  # Mars
        self.desktop.window("Velbrook Skyvane - " + PAGE_TITLES[4], START_TIMEOUT)
        proc.kill()
        proc.wait(START_TIMEOUT)
        stop_wine()

        with open(trace_path, "rb") as f:
            lines = f.read().decode(errors="replace").replace("\\\\", "\\").lower().splitlines()
        touched = [line for line in lines
                   if "skyvane-qt" in line or "programdata\\qtproject" in line]
        self.assertEqual(touched[:10], [], f"{len(touched)} accesses")
        # The trace shows Qt's look-ups: the logging rules it looks for in the program's
        # folder (and in the user's own), not in the places above.
        own = f"c:\\program files\\{PRODUCT.lower()}\\qtproject\\qtlogging.ini"
        self.assertTrue(any(own in line for line in lines), "no look-up of " + own)
        self.assertTrue(any(f"c:\\users\\{getpass.getuser()}\\appdata\\local\\qtproject"
                            "\\qtlogging.ini" in line for line in lines))
