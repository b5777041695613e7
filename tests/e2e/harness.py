# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Drives the real program from outside, as a user would: a private X server with a
window manager, keys and clicks through xdotool, the clipboard through xclip, and
screenshots through ImageMagick's import."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

EXE = os.environ.get("SKYVANE_EXE", "")
SOURCE_DIR = os.environ.get("SKYVANE_SOURCE_DIR", "")
# The version as the program and its package show it, from the build.
VERSION = os.environ.get("SKYVANE_VERSION", "")


def read_bodies():
    """The ten bodies as the program lists them (assets/bodies.list), in button and page
    order: (name, title) pairs, the name giving the text file Name.txt."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    bodies = []
    with open(os.path.join(root, "assets", "bodies.list"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                name, title = line.split(" ", 1)
                bodies.append((name, title))
    return bodies


BODIES = read_bodies()
BODY_FILES = [name + ".txt" for name, _ in BODIES]
PAGE_TITLES = [title for _, title in BODIES]
MAIN_TITLE = "Velbrook Skyvane - Main "
CLIPBOARD_PLACEHOLDER = "(the clipboard before this copy)"

# The programs that the desktop is run and driven with, and the Debian packages that hold
# them (scripts/install-deps.sh test installs them).
DESKTOP_TOOLS = {"Xvfb": "xvfb", "openbox": "openbox", "xdotool": "xdotool",
                 "xclip": "xclip", "xprop": "x11-utils", "xwininfo": "x11-utils",
                 "xmessage": "x11-utils", "import": "imagemagick", "convert": "imagemagick"}


def require(tools):
    """Skips the test, naming what is missing, unless every program of `tools` (a dict of
    program name to Debian package) is on PATH."""
    missing = sorted({f"{name} ({package})" for name, package in tools.items()
                      if not shutil.which(name)})
    if missing:
        raise unittest.SkipTest("not installed: " + ", ".join(missing))


# Deadlines are generous: a sanitizer build on a loaded two-core machine is slow to start
# and to end. They only decide how long a failing test takes to fail. A build for another
# processor, run under emulation, is many times slower still: SKYVANE_DEADLINE_SCALE
# multiplies every deadline (the build sets it for its tests).
DEADLINE_SCALE = float(os.environ.get("SKYVANE_DEADLINE_SCALE", "1"))


def wait_for(predicate, timeout=30.0, what="condition"):
    deadline = time.monotonic() + timeout * DEADLINE_SCALE
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)  # the pause between two looks, not a wait for the effect


class Desktop:
    """An Xvfb server on a free display, with the Openbox window manager.

    Input goes as a person gives it, and only where it can be taken: a click moves the
    pointer, waits until the server has it there, and only then presses the button (click);
    keys name the window they are for, and go once that window has the keyboard (key). What
    the input does is then waited for (window, no_window, menu, copy), never a fixed time."""

    def __init__(self):
        require(DESKTOP_TOOLS)
        # Xvfb picks its display number by the lock files in /tmp. When another X server's
        # lock file is missing, the two can end up on one number, and the window manager
        # cannot connect and ends at once. Such a start is closed down and made afresh.
        for _ in range(3):
            self._start()
            try:
                wait_for(lambda: self.wm.poll() is not None or self._wm_ready(),
                         what="window manager")
            except BaseException:
                self.close()
                raise
            if self.wm.poll() is None:
                try:
                    # The first key that xdotool sends to a new X server is not always seen by
                    # Openbox's key bindings (seen: a test's first Alt+F4 lost 5 times in 20;
                    # none in 20 with a Shift sent before it). So a Shift goes first, before
                    # the probe window below: Openbox takes the X server's events in order, so
                    # once it has shown the probe it has taken the Shift too.
                    self.run("xdotool", "key", "shift")
                    wait_for(self._wm_shows_a_window, what="the window manager to show windows")
                except BaseException:
                    self.close()
                    raise
                return
            self.close()
        raise RuntimeError("the window manager could not connect to a new X server")

    def _wm_ready(self):
        return "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)

    def _wm_shows_a_window(self):
        """Shows a probe window and tells whether Openbox framed and mapped it. Openbox
        announces itself before it has finished starting, and a window that asks to be
        shown in between can stay unmapped for good (seen: Weston's window, in about one
        start in ten on a busy machine). Once a probe window is shown, Openbox is past that.
        A probe that is not shown within a few seconds was lost in that moment: another is
        tried (the deadline only bounds that wait; the probe is not what a test checks)."""
        title = f"skyvane-test-probe-{os.getpid()}-{time.monotonic_ns()}"
        probe = subprocess.Popen(["xmessage", "-title", title, "probe"], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: probe.poll() is None and self.visible_windows(title), 5.0,
                     "the probe window")
            shown = True
        except AssertionError:
            shown = False
        probe.kill()
        probe.wait()
        if shown:
            wait_for(lambda: not self.visible_windows(title), what="the probe window to go")
        return shown

    def _start(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"):
            self.env.pop(name, None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, *args, check=True, timeout=30):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise AssertionError(f"{args} failed: {result.stderr}")
        return result.stdout

    def key(self, wid, *keys):
        """Presses keys, one after another, for the window `wid`, once it has the keyboard
        (wait_for_keyboard). A window just shown, a question say, gets the keyboard from the
        window manager a moment after it shows, and keys pressed before would go to the
        window that had it. Several keys go in one xdotool call only where they are all
        for that one window: the X server hands them to it in order, each after the one
        before. (Keys for a menu are for the window whose menu it is: it keeps the
        keyboard, and hands them on to its menu.)"""
        self.wait_for_keyboard(wid)
        self.run("xdotool", "key", "--delay", "30", *keys)

    def type_text(self, wid, text):
        """Types `text` into the window `wid`, once it has the keyboard."""
        self.wait_for_keyboard(wid)
        self.run("xdotool", "type", "--delay", "10", text)

    def has_keyboard(self, wid):
        """Whether the window `wid` has the keyboard: the window manager reports it as the
        active window, and the X server has its input focus there, on the window or on one
        inside it, where the keys it is sent go."""
        if self.run("xdotool", "getactivewindow", check=False).strip() != str(wid):
            return False
        focus = self.run("xdotool", "getwindowfocus", "-f", check=False).strip()
        if focus == str(wid):
            return True
        tree = self.run("xwininfo", "-tree", "-id", str(wid), check=False)
        return focus.isdigit() and re.search(rf"^\s*{int(focus):#x}\s", tree, re.M) is not None

    def wait_for_keyboard(self, wid, timeout=30.0):
        """Waits until the window `wid` has the keyboard (has_keyboard); a failure names the
        window that has it instead."""
        try:
            wait_for(lambda: self.has_keyboard(wid), timeout, f"the keyboard in window {wid}")
        except AssertionError as e:
            active = self.run("xdotool", "getactivewindow", check=False).strip()
            focus = self.run("xdotool", "getwindowfocus", "-f", check=False).strip()
            raise AssertionError(
                f"{e} {self.window_name(wid)!r}; the window manager has {active or 'none'} "
                f"{self.window_name(active)!r} active, the X server's focus is on "
                f"{focus or 'none'}") from None

    def window_name(self, wid):
        return self.run("xdotool", "getwindowname", str(wid), check=False).strip() if wid else ""

    def visible_windows(self, title):
        """Ids of the visible windows whose title is exactly `title`."""
        out = self.run("xdotool", "search", "--onlyvisible", "--name",
                       "^" + re.escape(title) + "$", check=False)
        return [int(w) for w in out.split()]

    def window(self, title, timeout=30.0):
        return wait_for(lambda: self.visible_windows(title), timeout,
                        f"window {title!r}")[0]

    def no_window(self, title, timeout=30.0):
        wait_for(lambda: not self.visible_windows(title), timeout, f"{title!r} to go")

    def activate(self, wid):
        """Asks the window manager to activate the window `wid`, as a person clicking it or
        switching to it does, and waits until it has the keyboard."""
        self.run("xdotool", "windowactivate", "--sync", str(wid), check=False)
        self.wait_for_keyboard(wid)

    def request_close(self, wid):
        """Alt+F4, the window manager's close request, as a user presses it, once the
        window is active; then waits until the window is gone."""
        self.activate(wid)
        self.key(wid, "alt+F4")
        wait_for(lambda: wid not in self.visible_windows_by_id(), what="the close on Alt+F4")

    def visible_windows_by_id(self):
        out = self.run("xdotool", "search", "--onlyvisible", "--name", ".", check=False)
        return [int(w) for w in out.split()]

    def pointer(self):
        """Where the X server has the pointer, on the screen."""
        out = self.run("xdotool", "getmouselocation", "--shell")
        return tuple(int(re.search(name + r"=(-?\d+)", out).group(1)) for name in "XY")

    def move(self, wid, x, y):
        """Moves the pointer to (x, y) of the window `wid` and waits until the X server
        reports it there: the motion is then in the X server's queue ahead of anything sent
        after it."""
        left, top = self.geometry(wid)[:2]
        self.run("xdotool", "mousemove", "--window", str(wid), str(x), str(y))
        wait_for(lambda: self.pointer() == (left + x, top + y), what=f"the pointer at {x},{y}")

    def press(self, button=1):
        """Presses and releases a mouse button where the pointer is."""
        self.run("xdotool", "click", str(button))

    def click(self, wid, x, y, button=1):
        """A click at (x, y) of the window `wid`, as a person gives it: the pointer moved
        there and taken by the server first, then the button."""
        self.move(wid, x, y)
        self.press(button)

    def popups(self):
        """The visible windows that no window manager frames (menus): ids of the root's
        children that are shown with override-redirect set."""
        out = self.run("xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", "",
                       check=False)
        return [int(w) for w in out.split()
                if "Override Redirect State: yes" in self.run("xwininfo", "-id", w, check=False)]

    def open_menu(self, wid, x, y, timeout=30.0):
        """Clicks (x, y) of the window `wid`, a menu bar's item, and waits until its menu
        shows; returns the menu's window. Keys for the menu are then sent to `wid` (key), which
        keeps the keyboard and hands them on to its menu."""
        before = set(self.popups())
        self.click(wid, x, y)
        return wait_for(lambda: [w for w in self.popups() if w not in before], timeout,
                        "the menu")[0]

    def geometry(self, wid):
        """(x, y, width, height) of the window's own area, without the frame."""
        info = self.run("xwininfo", "-id", str(wid))
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def clipboard(self):
        # A large text takes the program a while to hand over.
        return self.run("xclip", "-o", "-selection", "clipboard", check=False, timeout=300)

    def copy(self, wid, *keys, timeout=30.0):
        """Presses keys that copy, for the window `wid` (key), and returns what they copied.
        The clipboard first holds a placeholder, so that neither an earlier copy nor a copy
        the busy program has not made yet is taken for this one. (A copy of nothing leaves
        the placeholder in place.)"""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=CLIPBOARD_PLACEHOLDER,
                       text=True, env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=30)
        wait_for(lambda: self.clipboard() == CLIPBOARD_PLACEHOLDER, what="the placeholder")
        self.key(wid, *keys)

        def copied():
            text = self.clipboard()
            return [text] if text != CLIPBOARD_PLACEHOLDER else None  # an empty copy counts
        return wait_for(copied, timeout, "the copy")[0]

    def screenshot(self, path, wid=None):
        target = str(wid) if wid else "root"
        self.run("import", "-window", target, path)

    def close(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


class Program:
    """The program started as a user starts it: from its own file, in some other folder."""

    def __init__(self, desktop, exe, cwd, args=()):
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([exe, *args], cwd=cwd, env=desktop.env,
                                     stdout=self.log, stderr=subprocess.STDOUT)

    def wait(self, timeout=30.0):
        try:
            return self.proc.wait(timeout * DEADLINE_SCALE)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end") from None

    def running(self):
        return self.proc.poll() is None

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def stop(self):
        if self.running():
            self.proc.kill()
            self.proc.wait()
        self.log.close()


class ProgramTest(unittest.TestCase):
    """Each test gets its own X server and a copy of the program in a folder of its own,
    so that its body files are the test's to write."""

    def setUp(self):
        if not EXE:
            self.skipTest("SKYVANE_EXE is not set")
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.appdir = os.path.join(self.tmp.name, "program")
        os.mkdir(self.appdir)
        self.exe = os.path.join(self.appdir, "skyvane")
        shutil.copy2(EXE, self.exe)
        self.cwd = os.path.join(self.tmp.name, "elsewhere")
        os.mkdir(self.cwd)

    def install_shipped_bodies(self):
        for name in BODY_FILES:
            shutil.copy2(os.path.join(SOURCE_DIR, "assets", "bodies", name), self.appdir)

    def write_body(self, name, data):
        with open(os.path.join(self.appdir, name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())

    def start(self, *args):
        program = Program(self.desktop, self.exe, self.cwd, args)
        self.addCleanup(program.stop)
        return program

    def open_page(self, row, key="space"):
        """From a freshly shown main window, Tab to the row's button and press it."""
        main = self.desktop.window(MAIN_TITLE)
        self.desktop.activate(main)
        if row:
            self.desktop.key(main, *["Tab"] * row)
        self.desktop.key(main, key)
        return self.desktop.window("Velbrook Skyvane - " + PAGE_TITLES[row])

    def page_text(self, page):
        """What the page's text box holds, read as a user would: select all and copy."""
        self.desktop.activate(page)
        return self.desktop.copy(page, "Tab", "ctrl+a", "ctrl+c")  # Tab: from Back to the text
