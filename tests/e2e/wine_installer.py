# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The installer and its uninstaller under Wine."""

import getpass
import hashlib
import os
import shutil
import subprocess
import tempfile

from harness import MAIN_TITLE, PAGE_TITLES, wait_for
from wine import (INSTALLER, START_TIMEOUT, TEST_INSTALLER, InstallerCase, WineProgram,
                  package_dir, prepare, windows_path)

UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUCT = "Velbrook Skyvane"
# ERROR_ELEVATION_REQUIRED, as a Linux parent sees a Windows exit status (its low byte).
ELEVATION_REQUIRED = 740 % 256
# ERROR_FILE_EXISTS
FILE_EXISTS = 80
# ERROR_BAD_PATHNAME: a folder refused for an install for all users.
FOLDER_REFUSED = 161
# The all-users install's folder, given with /D=: in Program Files, with spaces in its path.
ALL_USERS_FOLDER = "C:\\Program Files\\Skyvane All\\x y"
# A folder under the drive's root, which every user may change.
OUTSIDE = "C:\\Skyvane All\\x y"


def last_option(option):
    """/D= and _?= go last and unquoted, spaces and all, as NSIS reads them; Wine would quote
    one argument with spaces, and joins several with spaces."""
    return option.split(" ")


def setUpModule():  # pylint: disable=invalid-name
    prepare()


def tree(folder):
    """Every file under folder, by its path relative to it, with its content."""
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


class InstallerTest(InstallerCase):
    """The installer and its uninstaller, silent, in Wine's C: drive: for the user by
    default, for all users with /AllUsers, into Program Files only; an update over an edited
    body file. Where the test option is needed, the tests' installer (TEST_INSTALLER)."""

    def setUp(self):
        super().setUp()
        if not os.path.isfile(TEST_INSTALLER):
            self.fail(f"the tests' installer {TEST_INSTALLER} is missing "
                      "(cmake --build --preset windows --target windows_test_installer)")
        self.drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
        profile = os.path.join(self.drive_c, "users", getpass.getuser())
        start_menu = os.path.join("Microsoft", "Windows", "Start Menu", "Programs",
                                  PRODUCT + ".lnk")
        # For all users, into a folder of the person's choice in Program Files.
        self.places = {
            "user": (os.path.join(profile, "AppData", "Local", "Programs", PRODUCT),
                     os.path.join(profile, "AppData", "Roaming", start_menu), "HKCU",
                     f"C:\\users\\{getpass.getuser()}\\AppData\\Local\\Programs\\{PRODUCT}"),
            "all": (os.path.join(self.drive_c, "Program Files", "Skyvane All", "x y"),
                    os.path.join(self.drive_c, "ProgramData", start_menu), "HKLM",
                    ALL_USERS_FOLDER),
        }
        self.outside = os.path.join(self.drive_c, "Skyvane All", "x y")
        # Wine reads the arguments and the registry's data that it is given in the locale's
        # character set: in the C locale, a name outside ASCII would come out garbled.
        self.env["LC_ALL"] = "C.UTF-8"
        # What a run that failed half-way left behind.
        for folder, shortcut, root, _ in self.places.values():
            self.wine("reg", "delete", f"{root}\\{UNINSTALL}\\{PRODUCT}", "/f")
            shutil.rmtree(folder, ignore_errors=True)
            if os.path.exists(shortcut):
                os.remove(shortcut)
            self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        for folder in (os.path.dirname(self.places["all"][0]), os.path.dirname(self.outside)):
            shutil.rmtree(folder, ignore_errors=True)
            self.addCleanup(shutil.rmtree, folder, ignore_errors=True)

    def entries(self, root):
        """The uninstall entries of the program under root (HKCU or HKLM)."""
        out = self.wine("reg", "query", f"{root}\\{UNINSTALL}").stdout.decode(errors="replace")
        return [line for line in out.splitlines() if line.strip().endswith("\\" + PRODUCT)]

    def install(self, *args, installer=INSTALLER):
        self.assertEqual(self.wine(installer, "/S", *args).returncode, 0)

    def uninstall(self, folder, *args):
        # The uninstaller copies itself elsewhere and returns at once: wait for its work.
        self.assertEqual(
            self.wine(os.path.join(folder, "Uninstall.exe"), "/S", *args).returncode, 0)
        wait_for(lambda: not os.path.exists(os.path.join(folder, "Uninstall.exe")),
                 START_TIMEOUT, "the uninstall")

    def without_elevation(self):
        """The test option that makes the installer or uninstaller behave as without
        administrator rights (under Wine every program has them), and the file in which it
        records the start it would ask Windows to elevate: verb, program, options."""
        record = os.path.join(tempfile.mkdtemp(), "elevated-start.txt")
        self.addCleanup(shutil.rmtree, os.path.dirname(record), ignore_errors=True)
        return f"/NoElevationTest={windows_path(record)}", record

    def recorded(self, record):
        with open(record, "rb") as f:
            return f.read().decode("utf-16-le").split("\r\n")[:-1]

    def check_installed(self, mode):
        folder, shortcut, root, windows_folder = self.places[mode]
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
        target = f"{windows_folder}\\skyvane.exe"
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
        # For the user alone, neither the installer nor the uninstaller (below) ever asks
        # for administrator rights, also where they lack them.
        # An option that only begins like /AllUsers is not /AllUsers.
        option, record = self.without_elevation()
        self.install(option, "/AllUsersX", installer=TEST_INSTALLER)
        self.assertFalse(os.path.exists(record))
        self.check_installed("user")
        folder, _, root, _ = self.places["user"]

        # Started from its folder, from elsewhere, it finds its body files beside it.
        program = WineProgram(self.desktop, os.path.join(folder, "skyvane.exe"),
                              tempfile.gettempdir())
        self.addCleanup(program.stop)
        main = self.desktop.window(MAIN_TITLE, START_TIMEOUT)
        self.desktop.activate(main)
        self.desktop.key(main, "Return")  # the Sun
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
        self.install(installer=TEST_INSTALLER)
        with open(os.path.join(folder, "Mars.txt"), "rb") as f:
            self.assertEqual(f.read(), edited)
        shipped = tree(package_dir())
        with open(os.path.join(folder, "Mars.new.txt"), "rb") as f:
            self.assertEqual(f.read(), shipped["Mars.txt"])
        with open(os.path.join(folder, "Venus.txt"), "rb") as f:
            self.assertEqual(f.read(), shipped["Venus.txt"])
        self.assertEqual(len(self.entries(root)), 1)

        # The edited file stays; the text set beside it goes with the rest.
        self.uninstall(folder, option)
        self.assertFalse(os.path.exists(record))
        self.check_uninstalled("user", left=["Mars.txt"])
        with open(os.path.join(folder, "Mars.txt"), "rb") as f:
            self.assertEqual(f.read(), edited)

    def test_for_all_users(self):
        # Without the rights, the installer starts itself again asking for them (runas),
        # with /Elevated first, then the same options and the folder last, and ends as that
        # run ends. That run, under the test option still without them, refuses (740)
        # instead of asking again. An option that only begins like /Elevated is not taken
        # for it.
        for extra, recorded in (([], True), (["/ElevatedX"], True), (["/Elevated"], False)):
            with self.subTest(extra=extra):
                option, record = self.without_elevation()
                args = ["/S", "/AllUsers", *extra, option, *last_option("/D=" + ALL_USERS_FOLDER)]
                self.assertEqual(self.wine(TEST_INSTALLER, *args).returncode,
                                 ELEVATION_REQUIRED)
                self.assertEqual(os.path.exists(record), recorded)
                if recorded:
                    self.assertEqual(self.recorded(record), [
                        "runas", windows_path(TEST_INSTALLER), " ".join(["/Elevated", *args])])
                self.assertFalse(os.path.exists(self.places["all"][0]))
                self.assertEqual(self.entries("HKLM"), [])
        # The record file is made new, never written over: one that is there stays as it is,
        # and nothing is started.
        option, record = self.without_elevation()
        with open(record, "wb") as f:
            f.write(b"kept")
        self.assertEqual(self.wine(TEST_INSTALLER, "/S", "/AllUsers", option).returncode,
                         FILE_EXISTS)
        with open(record, "rb") as f:
            self.assertEqual(f.read(), b"kept")
        self.assertEqual(self.entries("HKLM"), [])

        # The installer handed out, and the uninstaller it writes, know no test option: with
        # the rights that Wine gives every program, they install and uninstall, and record
        # nothing.
        folder = self.places["all"][0]
        option, record = self.without_elevation()
        self.install("/AllUsers", option, *last_option("/D=" + ALL_USERS_FOLDER))
        self.check_installed("all")
        self.uninstall(folder, option)
        self.check_uninstalled("all")
        self.assertFalse(os.path.exists(record))

        self.install("/AllUsers", *last_option("/D=" + ALL_USERS_FOLDER),
                     installer=TEST_INSTALLER)
        self.check_installed("all")
        # The uninstaller asks for the rights for the installed Uninstall.exe, in the folder
        # that only administrators may change, never for the copy of itself in the user's
        # temporary folder that does the work. Started as the person starts it, it is
        # started the same way (it copies itself again, and removes the folder); that run
        # ends once its own copy has started, and so does the waiting one, with status 0.
        uninstaller = ALL_USERS_FOLDER + "\\Uninstall.exe"
        option, record = self.without_elevation()
        self.assertEqual(
            self.wine(os.path.join(folder, "Uninstall.exe"), "/S", option).returncode, 0)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=START_TIMEOUT)
        self.assertEqual(self.recorded(record), ["runas", uninstaller, f"/Elevated /S {option}"])
        self.check_installed("all")
        # Started in place (_?=), as a script that waits for it starts it, it is started in
        # place with the rights too, and waited for to its end: here that run's refusal.
        option, record = self.without_elevation()
        self.assertEqual(self.wine(os.path.join(folder, "Uninstall.exe"), "/S", option,
                                   *last_option("_?=" + ALL_USERS_FOLDER)).returncode,
                         ELEVATION_REQUIRED)
        self.assertEqual(self.recorded(record), [
            "runas", uninstaller, f"/Elevated /S {option} _?={ALL_USERS_FOLDER}"])
        self.check_installed("all")

        self.uninstall(folder)
        self.check_uninstalled("all")

    def written(self):
        """What an install for all users would have written to: C:\\, Program Files, the
        Start menu, the uninstall entries."""
        program_files = os.path.join(self.drive_c, "Program Files")
        return (sorted(os.listdir(self.drive_c)), sorted(os.listdir(program_files)),
                os.path.exists(self.places["all"][1]), self.entries("HKLM"))

    def links(self):
        """Symbolic links in Program Files, which Wine reports as reparse points, as Windows
        reports a junction: one to a folder under C:\\ (outside), one to a folder in Program
        Files. Returns their Windows paths."""
        program_files = os.path.join(self.drive_c, "Program Files")
        os.makedirs(os.path.join(program_files, "Skyvane Real"))
        self.addCleanup(shutil.rmtree, os.path.join(program_files, "Skyvane Real"))
        os.makedirs(self.outside, exist_ok=True)
        for name, target in (("Skyvane Out", self.outside), ("Skyvane In", "Skyvane Real")):
            os.symlink(target, os.path.join(program_files, name))
            self.addCleanup(os.remove, os.path.join(program_files, name))
        return "C:\\Program Files\\Skyvane Out", "C:\\Program Files\\Skyvane In"

    def test_for_all_users_only_a_folder_in_program_files(self):
        # Elsewhere other users could change the program. Refused with a status of its own
        # before anything is written, and where the installer lacks the rights, before
        # Windows is asked for them (the test option: nothing recorded).
        out_link, in_link = self.links()
        before = self.written()
        for folder in (
                # A folder under the drive's root; one that leaves Program Files through "..";
                # Program Files itself; a folder whose name only begins like it; the path form
                # that Windows does not resolve (\\?\).
                OUTSIDE, "C:\\Program Files\\..\\Skyvane All", "C:\\Program Files",
                "C:\\Program Files Evil\\x y", "\\\\?\\C:\\Program Files\\Skyvane All",
                # Names that a comparison by the rules of a language takes for a folder in
                # Program Files, and the file system does not: the ligature fi, and a
                # zero-width joiner after the backslash to keep the length (Wine's lstrcmpi, which
                # NSIS's == calls, reads them as "Fi" and nothing); and a capital I with a dot,
                # which Turkish takes for "I" (Wine's lstrcmpi does not, in any language).
                "C:\\Program \ufb01les\\\u200dSkyvane", "C:\\Program F\u0130LES\\Skyvane",
                # Junctions or symbolic links, to a folder outside and to one inside, as the
                # folder or on the way to it.
                out_link, out_link + "\\x y", in_link, in_link + "\\x y"):
            with self.subTest(folder=folder):
                option, record = self.without_elevation()
                self.assertEqual(self.wine(TEST_INSTALLER, "/S", "/AllUsers", option,
                                           *last_option("/D=" + folder)).returncode,
                                 FOLDER_REFUSED)
                self.assertFalse(os.path.exists(record))
                self.assertEqual(self.written(), before)
        # Names the file system takes for a folder in Program Files, case ignored, and one
        # there already: taken, so that the installer asks for the rights (the test option:
        # recorded, and that run, still without them, refuses).
        for folder in ("c:\\program files\\Skyvane All\\x y", "C:\\PROGRAM FILES\\Skyvane All",
                       "C:\\Program Files\\Skyvane Real\\x y"):
            with self.subTest(folder=folder):
                option, record = self.without_elevation()
                self.assertEqual(self.wine(TEST_INSTALLER, "/S", "/AllUsers", option,
                                           *last_option("/D=" + folder)).returncode,
                                 ELEVATION_REQUIRED)
                self.assertEqual(self.recorded(record)[2].split(" /D=")[1:], [folder])
                self.assertEqual(self.written(), before)
        # With the rights (as Wine gives them), the same.
        self.assertEqual(self.wine(INSTALLER, "/S", "/AllUsers",
                                   *last_option("/D=" + OUTSIDE)).returncode, FOLDER_REFUSED)
        self.assertEqual(self.written(), before)
        # An earlier install's folder, outside Program Files (an earlier version took any):
        # not updated in place either, and refused before the rights are asked for.
        key = f"HKLM\\{UNINSTALL}\\{PRODUCT}"
        for folder in (OUTSIDE, "C:\\Program \ufb01les\\\u200dSkyvane", out_link, in_link):
            with self.subTest(earlier=folder):
                self.wine("reg", "add", key, "/v", "InstallLocation", "/d", folder, "/f")
                earlier = self.written()
                option, record = self.without_elevation()
                self.assertEqual(self.wine(TEST_INSTALLER, "/S", "/AllUsers", option).returncode,
                                 FOLDER_REFUSED)
                self.assertFalse(os.path.exists(record))
                self.assertEqual(self.written(), earlier)
                self.assertEqual(self.wine(INSTALLER, "/S", "/AllUsers").returncode,
                                 FOLDER_REFUSED)
                self.assertEqual(self.written(), earlier)
        self.wine("reg", "delete", key, "/f")
        # For the user alone, any folder is the user's choice.
        self.install(*last_option("/D=" + OUTSIDE))
        self.assertTrue(os.path.isfile(os.path.join(self.outside, "skyvane.exe")))
        self.uninstall(self.outside)

    def test_for_all_users_the_folder_page_refuses_a_folder_outside_program_files(self):
        # The folder chosen on the folder page, as a person types it: refused with a
        # message, and the page stays, with nothing written by the time setup has ended.
        before = self.written()
        setup = subprocess.Popen(["wine", INSTALLER, "/AllUsers"], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(setup.wait, START_TIMEOUT)
        self.addCleanup(setup.kill)
        licence = self.desktop.window(f"{PRODUCT} Setup: License Agreement", START_TIMEOUT)
        self.desktop.activate(licence)
        self.desktop.key(licence, "Return")  # I Agree
        page = self.desktop.window(f"{PRODUCT} Setup: Installation Folder", START_TIMEOUT)
        self.desktop.activate(page)
        # The folder field has the keyboard once it gives its text (selected, then typed
        # over).
        self.assertEqual(self.desktop.copy(page, "ctrl+a", "ctrl+c", timeout=START_TIMEOUT),
                         f"C:\\Program Files\\{PRODUCT}")
        self.desktop.type_text(page, OUTSIDE)
        self.desktop.key(page, "Return")  # Install
        refusal = self.desktop.window(f"{PRODUCT} Setup", START_TIMEOUT)
        self.desktop.activate(refusal)
        self.desktop.key(refusal, "Return")
        self.desktop.no_window(f"{PRODUCT} Setup", START_TIMEOUT)
        # A round trip through the page: its folder field answers, with the folder typed.
        # Had the page let the folder pass (its Abort lost), setup would have gone on to
        # install a moment after the box closed, and the page would be gone by now. (The
        # field's text is selected with the keys that Wine's field knows: not Ctrl+A.)
        self.desktop.activate(page)
        self.assertEqual(self.desktop.copy(page, "Home", "shift+End", "ctrl+c",
                                           timeout=START_TIMEOUT), OUTSIDE)
        self.assertEqual(self.desktop.visible_windows(f"{PRODUCT} Setup: Installation Folder"),
                         [page])
        # Setup ended (Cancel, which NSIS takes without a question: status 1) before what
        # was written is compared.
        self.desktop.key(page, "Escape")
        self.assertEqual(setup.wait(START_TIMEOUT), 1)
        self.assertEqual(self.written(), before)

    def test_uninstaller_outside_program_files_asks_for_no_rights(self):
        # An install for all users outside Program Files, as an earlier version could make
        # one: the files of one moved there, and its uninstall entry naming them.
        self.install("/AllUsers", *last_option("/D=" + ALL_USERS_FOLDER),
                     installer=TEST_INSTALLER)
        os.makedirs(os.path.dirname(self.outside))
        shutil.move(self.places["all"][0], self.outside)
        key = f"HKLM\\{UNINSTALL}\\{PRODUCT}"
        installed = tree(self.outside)
        # Other users may have replaced Uninstall.exe there: without the rights, it refuses
        # with its status and asks Windows for nothing, started in place and waited for
        # (_?=), or started as a person starts it (its copy refuses; the start returns at
        # once). Nothing is removed. So too where the entry names a junction or symbolic
        # link in Program Files that leads there.
        out_link, _ = self.links()
        for location in (OUTSIDE, out_link):
            self.wine("reg", "add", key, "/v", "InstallLocation", "/d", location, "/f")
            uninstaller = location + "\\Uninstall.exe"
            for args, status in ((last_option("_?=" + location), FOLDER_REFUSED), ([], 0)):
                with self.subTest(location=location, args=args):
                    option, record = self.without_elevation()
                    self.assertEqual(self.wine(uninstaller, "/S", option, *args).returncode,
                                     status)
                    subprocess.run(["wineserver", "-w"], env=self.env, timeout=START_TIMEOUT)
                    self.assertFalse(os.path.exists(record))
                    self.assertEqual(tree(self.outside), installed)
                    self.assertEqual(len(self.entries("HKLM")), 1)
                    self.assertTrue(os.path.exists(self.places["all"][1]))
        self.wine("reg", "add", key, "/v", "InstallLocation", "/d", OUTSIDE, "/f")
        # Started with the rights by an administrator (as Wine starts every program), it
        # removes the install.
        self.uninstall(self.outside)
        wait_for(lambda: not os.path.exists(self.outside), START_TIMEOUT, "the uninstall")
        self.assertFalse(os.path.exists(self.places["all"][1]))
        self.assertEqual(self.entries("HKLM"), [])
