# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The Windows build as it is handed out: the zip's content, and what skyvane.exe holds
(the GUI subsystem, no DLL beyond Windows' own, its icon and version details). Read from
outside, with no Wine."""

import os
import re
import subprocess
import tempfile
import unittest
import zipfile

from harness import BODY_FILES, VERSION
from wine import SOURCE_DIR, ZIP, package_dir, prepare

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

# What the zip holds beside the program and its body files, and the licence texts that
# are always among LICENSES/.
HANDED_OUT = ["LICENSE", "THIRD-PARTY-NOTICES.txt", "SOURCES.txt"]
LICENCE_TEXTS = ["MIT.txt", "LGPL-3.0-only.txt", "GPL-3.0-only.txt"]


def setUpModule():  # pylint: disable=invalid-name
    prepare()


class ZipTest(unittest.TestCase):
    def setUp(self):
        if not ZIP:
            self.skipTest("SKYVANE_WINDOWS_ZIP is not set")

    def test_zip_holds_the_program_its_body_files_and_the_licences(self):
        folder = os.path.basename(ZIP)[:-len(".zip")]
        with zipfile.ZipFile(ZIP) as z:
            names = sorted(n for n in z.namelist() if not n.endswith("/"))
        top = sorted(f"{folder}/{n}" for n in BODY_FILES + ["skyvane.exe"] + HANDED_OUT)
        self.assertEqual([n for n in names if not re.search("/(LICENSES|qt-translations)/", n)],
                         top)
        # The source of the buttons' translations built in (wine_hand_out.py: their content).
        sources = [n.split("/qt-translations/")[1] for n in names if "/qt-translations/" in n]
        self.assertIn("qtbase_de.ts", sources)
        self.assertEqual([n for n in sources if not re.fullmatch(r"qtbase_\w+\.ts", n)], [])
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
        if not VERSION:
            self.skipTest("SKYVANE_VERSION is not set")
        # The raw VS_VERSIONINFO block: its strings are UTF-16 pairs of name and value.
        info = self.resource("--raw", "--type=16").decode("utf-16-le", errors="replace")
        fields = dict(re.findall(r"(\w+)\x00+([^\x00]+)\x00", info))
        self.assertEqual(fields.get("ProductName"), "Velbrook Skyvane")
        self.assertEqual(fields.get("OriginalFilename"), "skyvane.exe")
        self.assertEqual(fields.get("FileVersion"), VERSION)
        self.assertEqual(fields.get("ProductVersion"), VERSION)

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
