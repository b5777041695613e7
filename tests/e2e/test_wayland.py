# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The program on Wayland desktops, with Weston nested in the test's X server. Where X11 is
there too, the program takes it (its windows keep their places there) unless the person
chose a platform. On Wayland alone it works as on X11: pages, Back, File > Exit and the
failure report; and no button of the title bars that Qt draws there ends it, but the close
box as on X11."""

import os
import types
import unittest

from harness import MAIN_TITLE, Program, ProgramTest, wait_for
from weston import Weston

MARS_PAGE = "Velbrook Skyvane - Mars"
REPORT = "Velbrook Skyvane"
# Qt's title bar on Wayland: 30 pixels high, the window's frame 3 wide; its buttons 18
# pixels square, 15 down, their centres this far left of the window's right edge.
TITLE_BAR = 15
CLOSE, MAXIMIZE, MINIMIZE = 17, 40, 63
FRAME_LEFT, FRAME_TOP = 3, 30
# Where a click opens the main window's "File" menu, from the window's top left.
FILE_MENU = (FRAME_LEFT + 15, FRAME_TOP + 10)


def dead_display():
    """A DISPLAY that names no X server: no socket of that number, neither in the file
    system nor abstract, and no lock file."""
    with open("/proc/net/unix") as f:
        sockets = f.read()
    for number in range(4000, 5000):
        if (f"/tmp/.X11-unix/X{number}\n" not in sockets
                and not os.path.exists(f"/tmp/.X11-unix/X{number}")
                and not os.path.exists(f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise AssertionError("no free X display number")


class WaylandTest(ProgramTest):
    def setUp(self):
        super().setUp()
        self.weston = Weston(self.desktop)
        self.addCleanup(self.weston.close)
        self.install_shipped_bodies()

    def start_with(self, env, *args):
        program = Program(types.SimpleNamespace(env=env), self.exe, self.cwd, args)
        self.addCleanup(program.stop)
        return program

    def start_on_wayland(self):
        """On a Wayland desktop without X11, where Qt has only Wayland."""
        program = self.start_with(self.weston.env)
        self.weston.view(MAIN_TITLE)
        return program

    def assert_running(self, program):
        if not program.running():
            raise AssertionError("the program ended: " + program.output())

    def platform(self, program):
        """Where the main window shows: "X11" or "Wayland"."""
        def shown():
            self.assert_running(program)
            if self.desktop.visible_windows(MAIN_TITLE):
                return "X11"
            return "Wayland" if self.weston.views(MAIN_TITLE) else None
        return wait_for(shown, what="the main window")

    def test_platform_choice(self):
        x11 = {"DISPLAY": self.desktop.env["DISPLAY"]}
        wayland = {"WAYLAND_DISPLAY": Weston.SOCKET}
        both = x11 | wayland
        rows = [  # (case, environment, arguments, where the main window shows)
            ("Wayland session with X11", both, (), "X11"),
            ("a session that says Wayland, with X11", x11 | {"XDG_SESSION_TYPE": "wayland"},
             (), "X11"),
            ("Wayland without X11", wayland, (), "Wayland"),
            ("Wayland with a DISPLAY that leads nowhere", wayland | {"DISPLAY": dead_display()},
             (), "Wayland"),
            ("the person's QT_QPA_PLATFORM", both | {"QT_QPA_PLATFORM": "wayland"}, (),
             "Wayland"),
            ("the person's -platform", both, ("-platform", "wayland"), "Wayland"),
            ("X11 chosen without Wayland", x11 | {"QT_QPA_PLATFORM": "xcb"}, (), "X11"),
            ("the person's -display, without DISPLAY", wayland,
             ("-display", self.desktop.env["DISPLAY"]), "X11"),
        ]
        base = {k: v for k, v in self.weston.env.items() if k != "WAYLAND_DISPLAY"}
        for case, env, args, expected in rows:
            with self.subTest(case):
                program = self.start_with(base | env, *args)
                try:
                    self.assertEqual(self.platform(program), expected)
                finally:
                    program.stop()
                    self.desktop.no_window(MAIN_TITLE)
                    self.weston.no_view(MAIN_TITLE)

    def test_a_display_named_that_leads_nowhere(self):
        # The person asked for that X server: the program does not come up on Wayland in
        # its place, but says that it cannot connect and ends, as Qt does outside Wayland.
        dead = dead_display()
        env = self.weston.env | {"DISPLAY": self.desktop.env["DISPLAY"]}
        program = self.start_with(env, "-display", dead)
        wait_for(lambda: not program.running() or self.weston.views(MAIN_TITLE)
                 or self.desktop.visible_windows(MAIN_TITLE), what="the program's answer")
        self.assertFalse(program.running(), "the program came up all the same")
        output = program.output()
        self.assertNotIn(program.wait(), (0, 2), output)
        self.assertIn(f"could not connect to display {dead}", output)

    def test_pages_back_exit_and_the_failure_report(self):
        program = self.start_on_wayland()
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [])
        self.weston.key(MAIN_TITLE, *["Tab"] * 4)  # to Mars, which keeps the focus after Back
        for _ in range(2):  # a page is shown again after Back, and the main window too
            self.weston.key(MAIN_TITLE, "space")
            self.weston.view(MARS_PAGE)
            self.weston.no_view(MAIN_TITLE)
            self.weston.key(MARS_PAGE, "space")  # Back, which has the focus
            self.weston.view(MAIN_TITLE)
            self.weston.no_view(MARS_PAGE)

        self.open_exit_question()
        self.weston.key("Quit?", "Escape")  # No
        self.weston.no_view("Quit?")
        self.assert_running(program)
        self.open_exit_question()
        self.weston.key("Quit?", "Return")  # Yes
        self.assertEqual(program.wait(), 0, program.output())

        os.remove(os.path.join(self.appdir, "Mars.txt"))
        program = self.start_on_wayland()
        self.weston.key(MAIN_TITLE, *["Tab"] * 4, "space")
        self.weston.view(REPORT)
        self.weston.key(REPORT, "Return")
        self.assertEqual(program.wait(), 1, program.output())

    def open_exit_question(self):
        self.weston.click(MAIN_TITLE, *FILE_MENU)  # "File"
        wait_for(self.popups, what="the File menu")
        self.weston.key(MAIN_TITLE, "Down", "Return")  # its one item, "Exit"
        return self.weston.view("Quit?")

    def click_title_bar(self, title, from_right, button=1):
        width = self.weston.view(title)[3]
        self.weston.click(title, width - from_right, TITLE_BAR, button)

    def popups(self):
        return [line for line in self.weston.scene().splitlines() if "role xdg_popup" in line]

    def assert_maximize_changes_nothing(self, program, title):
        """Maximize in Qt's title bar: the program asks Weston to maximize the window (the
        click was taken), then to make it normal again, and the window is back at its own
        size with the program running."""
        before = self.weston.view(title)[3:]
        since = self.weston.requests_so_far()
        self.click_title_bar(title, MAXIMIZE)
        self.weston.requested(title, "set_maximized", since)
        self.weston.requested(title, "unset_maximized", since)

        def own_size():
            self.assert_running(program)
            views = self.weston.views(title)
            return views and views[0][3:] == before
        wait_for(own_size, what=f"{title!r} at its own size")
        self.assert_running(program)

    def test_title_bar_buttons(self):
        program = self.start_on_wayland()
        self.assert_maximize_changes_nothing(program, MAIN_TITLE)
        since = self.weston.requests_so_far()
        self.click_title_bar(MAIN_TITLE, 300, button=3)  # the window menu
        self.weston.requested(MAIN_TITLE, "show_window_menu", since)  # Weston shows none
        self.assert_running(program)

        self.open_exit_question()
        self.assert_maximize_changes_nothing(program, "Quit?")
        self.click_title_bar("Quit?", CLOSE)  # answers No
        self.weston.no_view("Quit?")
        self.assert_running(program)
        self.weston.view(MAIN_TITLE)

        self.weston.key(MAIN_TITLE, *["Tab"] * 4, "space")
        self.weston.view(MARS_PAGE)
        self.assert_maximize_changes_nothing(program, MARS_PAGE)
        since = self.weston.requests_so_far()
        self.click_title_bar(MARS_PAGE, MINIMIZE)
        self.weston.requested(MARS_PAGE, "set_minimized", since)
        self.weston.no_view(MARS_PAGE)  # Weston has nothing to bring it back with
        self.assert_running(program)

    def test_close_box_ends_the_program_as_on_x11(self):
        # The main window, or a page with the main window hidden: no window is left to use.
        for pages in (0, 1):
            with self.subTest(pages=pages):
                program = self.start_on_wayland()
                title = MAIN_TITLE
                if pages:
                    self.weston.key(MAIN_TITLE, *["Tab"] * 4, "space")
                    title = MARS_PAGE
                self.click_title_bar(title, CLOSE)
                self.assertEqual(self.ended(program), 0, program.output())
                self.weston.no_view(title)

    def ended(self, program):
        """The program's exit status; when it does not end, the failure shows what Weston
        and the program said about input last."""
        try:
            return program.wait()
        except AssertionError as e:
            raise AssertionError(f"{e}; {program.output()}\nWeston's protocol log, input:\n"
                                 + self.weston.input_log()) from None


if __name__ == "__main__":
    unittest.main()
