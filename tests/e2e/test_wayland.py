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
        self.weston.key(*["Tab"] * 4)  # to Mars, which keeps the focus after Back
        for _ in range(2):  # a page is shown again after Back, and the main window too
            self.weston.key("space")
            self.weston.view(MARS_PAGE)
            self.weston.no_view(MAIN_TITLE)
            self.weston.key("space")  # Back, which has the focus
            self.weston.view(MAIN_TITLE)
            self.weston.no_view(MARS_PAGE)

        self.open_exit_question()
        self.weston.key("Escape")  # No
        self.weston.no_view("Quit?")
        self.assert_running(program)
        self.open_exit_question()
        self.weston.key("Return")  # Yes
        self.assertEqual(program.wait(), 0, program.output())

        os.remove(os.path.join(self.appdir, "Mars.txt"))
        program = self.start_on_wayland()
        self.weston.key(*["Tab"] * 4, "space")
        self.weston.view(REPORT)
        self.weston.key("Return")
        self.assertEqual(program.wait(), 1, program.output())

    def open_exit_question(self):
        _, x, y, _, _ = self.weston.view(MAIN_TITLE)
        self.weston.click(x + FILE_MENU[0], y + FILE_MENU[1])  # "File"
        self.weston.key("Down", "Return")  # its one item, "Exit"
        return self.weston.view("Quit?")

    def click_title_bar(self, title, from_right, button=1):
        _, x, y, width, _ = self.weston.view(title)
        self.weston.click(x + width - from_right, y + TITLE_BAR, button)

    def popups(self):
        return [line for line in self.weston.scene().splitlines() if "role xdg_popup" in line]

    def menu_barrier(self, program, title, at):
        """Opens a menu of the window `title` with a click at `at` (from its top left) and
        closes it again: input that reaches the program after anything sent before it, on
        the same connection, and is answered with a menu that Weston shows only after a
        round trip to the program. Clicked again while no menu shows: a window that is
        still maximized for a moment lies elsewhere."""
        def menu():
            self.assert_running(program)
            _, x, y, _, _ = self.weston.view(title)
            self.weston.click(x + at[0], y + at[1])
            try:
                return wait_for(self.popups, 5.0, "a menu")
            except AssertionError:
                return None
        wait_for(menu, what=f"a menu of {title!r}")
        self.weston.key("Escape")
        wait_for(lambda: not self.popups(), what="the menu to close")

    def assert_maximize_changes_nothing(self, program, title, menu_at=None):
        """Maximize in Qt's title bar, and then, before judging, input that the program
        answers only after the click: menu_barrier where the window has a menu at
        menu_at. (A window without a menu has none that a right-click or the menu key
        would open under Weston: there the caller's next click on the window, answered
        after this one, is the barrier before the program's life is judged again.)"""
        before = self.weston.view(title)[3:]
        self.click_title_bar(title, MAXIMIZE)
        if menu_at:
            self.menu_barrier(program, title, menu_at)
        def own_size():  # after a moment maximized, perhaps
            self.assert_running(program)
            views = self.weston.views(title)
            return views and views[0][3:] == before
        wait_for(own_size, what=f"{title!r} at its own size")
        self.assert_running(program)

    def test_title_bar_buttons(self):
        program = self.start_on_wayland()
        self.assert_maximize_changes_nothing(program, MAIN_TITLE, FILE_MENU)
        self.click_title_bar(MAIN_TITLE, 300, button=3)  # the window menu
        self.assert_running(program)

        self.open_exit_question()
        self.assert_maximize_changes_nothing(program, "Quit?")
        # The barrier: the box has no menu, and this click is answered after the maximize.
        self.click_title_bar("Quit?", CLOSE)  # answers No
        self.weston.no_view("Quit?")
        self.assert_running(program)
        self.weston.view(MAIN_TITLE)

        self.weston.key(*["Tab"] * 4, "space")
        self.weston.view(MARS_PAGE)
        self.assert_maximize_changes_nothing(program, MARS_PAGE)
        # The barrier: the page has no menu, and this click is answered after the maximize.
        self.click_title_bar(MARS_PAGE, MINIMIZE)
        self.weston.no_view(MARS_PAGE)  # Weston has nothing to bring it back with
        self.assert_running(program)

    def test_close_box_ends_the_program_as_on_x11(self):
        # The main window, or a page with the main window hidden: no window is left to use.
        for pages in (0, 1):
            with self.subTest(pages=pages):
                program = self.start_on_wayland()
                title = MAIN_TITLE
                if pages:
                    self.weston.key(*["Tab"] * 4, "space")
                    title = MARS_PAGE
                self.click_title_bar(title, CLOSE)
                self.assertEqual(program.wait(), 0, program.output())
                self.weston.no_view(title)


if __name__ == "__main__":
    unittest.main()
