# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""A Wayland desktop for the end-to-end tests: Weston nested in the test's X server, as one
X window, through its X11 backend (the headless backend has no seat: no keyboard, no
pointer). Keys and clicks go to Weston's window through xdotool; what Weston shows is read
from its own account of its scene (weston-debug), which names each window's title and
where it lies on Weston's screen."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import require, wait_for

WESTON_TOOLS = {"weston": "weston", "weston-debug": "weston"}
# The size of Weston's screen, inside the X server's 1024 x 768 with a window frame.
WIDTH, HEIGHT = 960, 700
# A plain background and no panel, so that the program's windows are all there is to see.
CONFIG = """[core]
shell=desktop-shell.so
[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""
_VIEW = re.compile(r"top-level window '(.*)' of .*\n\s*position: \((-?\d+), (-?\d+)\) -> "
                   r"\((-?\d+), (-?\d+)\)")


def require_qt_wayland():
    """Skips unless Qt's Wayland platform plugin is installed: without it a program asked
    for Wayland cannot start at all."""
    if not shutil.which("dpkg-query"):
        raise unittest.SkipTest("cannot tell whether qt6-wayland is installed: no dpkg-query")
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "qt6-wayland"],
                            capture_output=True, text=True).stdout
    if "install ok installed" not in status:
        raise unittest.SkipTest("not installed: Qt's Wayland platform plugin (qt6-wayland)")


class Weston:
    """Weston inside `desktop` (a harness.Desktop). Its socket is wayland-0 in a runtime
    folder of its own, Wayland's usual name, so that Qt finds it also without
    WAYLAND_DISPLAY. `env` is the environment of a program on it, with WAYLAND_DISPLAY and
    without DISPLAY: a Wayland session without X11."""

    SOCKET = "wayland-0"

    def __init__(self, desktop):
        require(WESTON_TOOLS)
        require_qt_wayland()
        self.desktop = desktop
        # Wayland wants a runtime folder that only its user can enter (mkdtemp: mode 0700);
        # a CI machine has none for root.
        self.runtime = tempfile.mkdtemp(prefix="skyvane-wayland-")
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as f:
            f.write(CONFIG)
        self.log = tempfile.TemporaryFile()
        self.base_env = dict(desktop.env, XDG_RUNTIME_DIR=self.runtime)
        self.base_env.pop("XDG_SESSION_TYPE", None)
        self.proc = subprocess.Popen(
            # Drawn by the CPU (pixman): no OpenGL driver needed, as on a bare CI machine.
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={WIDTH}",
             f"--height={HEIGHT}", f"--config={config}", f"--socket={self.SOCKET}", "--debug",
             "--idle-time=0"],
            env=self.base_env, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            self.wid = wait_for(lambda: self.running() and self._x11_window(),
                                what="Weston's window")
            wait_for(lambda: self.running() and "background for output" in self.scene(),
                     what="Weston's desktop")
        except BaseException:
            self.close()
            raise
        self.env = dict(self.base_env, WAYLAND_DISPLAY=self.SOCKET)
        self.env.pop("DISPLAY")

    def _x11_window(self):
        # Weston names its window only in a form xdotool does not read; its class serves.
        out = self.desktop.run("xdotool", "search", "--onlyvisible", "--class",
                               "^Weston Compositor$", check=False)
        return int(out.split()[0]) if out.split() else None

    def running(self):
        if self.proc.poll() is not None:
            self.log.seek(0)
            raise AssertionError("Weston ended: " + self.log.read().decode(errors="replace"))
        return True

    def scene(self):
        return subprocess.run(["weston-debug", "scene-graph"], env=dict(
            self.base_env, WAYLAND_DISPLAY=self.SOCKET), capture_output=True, text=True,
            timeout=30).stdout

    def views(self, title=None):
        """The windows Weston shows, front first, as (title, x, y, width, height), the
        title bar that Qt draws included; only those titled `title` when given."""
        views = [(m.group(1), int(m.group(2)), int(m.group(3)),
                  int(m.group(4)) - int(m.group(2)), int(m.group(5)) - int(m.group(3)))
                 for m in _VIEW.finditer(self.scene())]
        return [v for v in views if title is None or v[0] == title]

    def view(self, title, timeout=30.0):
        return wait_for(lambda: self.views(title), timeout, f"the Wayland window {title!r}")[0]

    def no_view(self, title, timeout=30.0):
        wait_for(lambda: not self.views(title), timeout, f"the Wayland window {title!r} to go")

    def focus(self):
        """Gives the X server's keyboard to Weston's window; Weston passes keys on to the
        window it has activated."""
        self.desktop.activate(self.wid)

    def key(self, *keys):
        self.focus()
        self.desktop.key(*keys)

    def click(self, x, y, button=1):
        """A click at (x, y) on Weston's screen."""
        self.desktop.run("xdotool", "mousemove", "--window", str(self.wid), str(x), str(y),
                         "click", str(button))

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
