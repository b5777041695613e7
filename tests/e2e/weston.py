# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""A Wayland desktop for the end-to-end tests: Weston nested in the test's X server, as one
X window, through its X11 backend (the headless backend has no seat: no keyboard, no
pointer). Keys and clicks go to Weston's window through xdotool; what Weston shows is read
from its own account of its scene (weston-debug scene-graph), which names each window's
title and where it lies on Weston's screen; and what passes between Weston and the program
from its protocol log (weston-debug proto): which window has the pointer and where, which
has the keyboard, and what the program asked of Weston (say, to maximize a window)."""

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
# A line of Weston's protocol log: the client, a request (rq) or an event (ev), the object,
# the message and its arguments. From Weston 14 on, the client's process id follows it, and
# is part of its name here: a program started after another may get the same address, and
# must not inherit the pings that the other left unanswered when it ended.
_MESSAGE = re.compile(r"\] client (\S+(?: \(PID \d+\))?) (rq|ev) (\w+)@(\d+)\.(\w+)\((.*)\)$")
_NEW_ID = re.compile(r"new id \w+@(\d+)")
_OBJECT = re.compile(r"\w+@(\d+)")


class Protocol:
    """Weston's protocol log, read as it grows: the pointer's and the keyboard's focus, by
    window title, and the requests of each window's toplevel, in order. One seat, so one
    pointer and one keyboard focus at a time."""

    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.partial = ""
        self.xdg_surfaces = {}  # (client, xdg_surface id) -> wl_surface id
        self.toplevels = {}  # (client, xdg_toplevel id) -> wl_surface id
        self.titles = {}  # (client, wl_surface id) -> title
        self.parents = {}  # (client, a popup's wl_surface id) -> its parent's wl_surface id
        self.pointer = None  # (client, wl_surface id, x, y): where the pointer is
        self.pointer_events = 0
        # The pointer's latest entry into a window: (client, its line, whether a ping of
        # Weston's to that client was unanswered then).
        self.entry = None
        self.keyboard = None  # (client, wl_surface id)
        self.requests = []  # (title, request) of every toplevel, in order
        self.pings = {}  # client -> serials of Weston's pings it has not answered yet
        self.last_ping = {}  # client -> the line of Weston's latest ping to it
        self.lines = 0

    def read(self):
        text = self.partial + self.file.read()
        *lines, self.partial = text.split("\n")
        for line in lines:
            self.lines += 1
            m = _MESSAGE.search(line)
            if m:
                self._take(*m.groups())
        return self

    def _take(self, client, kind, interface, obj, message, args):
        if kind == "rq" and interface == "xdg_wm_base" and message == "get_xdg_surface":
            new, surface = _NEW_ID.search(args).group(1), _OBJECT.findall(args)[-1]
            self.xdg_surfaces[client, new] = surface
        elif kind == "rq" and interface == "xdg_surface" and message == "get_toplevel":
            surface = self.xdg_surfaces.get((client, obj))
            self.toplevels[client, _NEW_ID.search(args).group(1)] = surface
            # A surface of a closed menu, its number taken again for a window.
            self.parents.pop((client, surface), None)
        elif kind == "rq" and interface == "xdg_surface" and message == "get_popup":
            # (new id xdg_popup@N, xdg_surface@PARENT, xdg_positioner@M)
            objects = _OBJECT.findall(args)
            self.parents[client, self.xdg_surfaces.get((client, obj))] = self.xdg_surfaces.get(
                (client, objects[1] if len(objects) > 2 else None))
        elif kind == "rq" and interface == "xdg_toplevel":
            surface = self.toplevels.get((client, obj))
            if message == "set_title":
                self.titles[client, surface] = args[1:-1]
            self.requests.append((self.titles.get((client, surface)), message))
        elif interface == "xdg_wm_base" and message == "ping":
            self.pings.setdefault(client, set()).add(args.strip())
            self.last_ping[client] = self.lines
        elif interface == "xdg_wm_base" and message == "pong":
            self.pings.get(client, set()).discard(args.strip())
        elif kind == "ev" and interface == "wl_pointer":
            self.pointer_events += message in ("enter", "motion", "leave")
            values = [a.strip() for a in args.split(",")]
            if message == "enter":
                self.pointer = (client, _OBJECT.search(values[1]).group(1),
                                float(values[2]), float(values[3]))
                self.entry = (client, self.lines, bool(self.pings.get(client)))
            elif message == "motion" and self.pointer:
                self.pointer = self.pointer[:2] + (float(values[1]), float(values[2]))
            elif message == "leave":
                self.pointer = None
        elif kind == "ev" and interface == "wl_keyboard":
            if message == "enter":
                self.keyboard = (client, _OBJECT.search(args).group(1))
            elif message == "leave":
                self.keyboard = None

    def title(self, focus):
        """The title of the window that has `focus`: a menu (a popup) counts as the window
        whose menu it is. Weston 14 gives a menu the keyboard while it is open; Weston 10
        left it with the window, which handed the keys on to its menu."""
        if not focus:
            return None
        client, surface = focus[:2]
        for _ in range(len(self.parents) + 1):
            if (client, surface) not in self.parents:
                break
            surface = self.parents[client, surface]
        return self.titles.get((client, surface))

    def close(self):
        self.file.close()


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
        except AssertionError as e:
            self.log.seek(0)
            log = self.log.read().decode(errors="replace")
            self.close()
            raise AssertionError(f"{e}; Weston's log:\n{log}") from None
        except BaseException:
            self.close()
            raise
        self.env = dict(self.base_env, WAYLAND_DISPLAY=self.SOCKET)
        self.env.pop("DISPLAY")
        self._start_protocol_log()

    def _start_protocol_log(self):
        """Weston's protocol log from now on, into a file; ready once it shows the traffic of
        a client that comes after it (a look at the scene), so that no program of the test
        can start before it."""
        path = os.path.join(self.runtime, "protocol.log")
        self.proto_out = open(path, "w")
        self.proto_proc = subprocess.Popen(
            ["weston-debug", "proto"], env=dict(self.base_env, WAYLAND_DISPLAY=self.SOCKET),
            stdout=self.proto_out, stderr=subprocess.STDOUT)
        self.protocol = Protocol(path)
        try:
            wait_for(lambda: self.scene() and self.protocol.read().lines,
                     what="Weston's protocol log")
        except BaseException:
            self.close()
            raise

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

    def keyboard_at(self, title, timeout=30.0):
        """Waits until Weston has given the keyboard to the window `title`."""
        wait_for(lambda: self.protocol.title(self.protocol.read().keyboard) == title, timeout,
                 f"the keyboard in the Wayland window {title!r}")

    def key(self, title, *keys):
        """Keys for the window `title`: sent once the X server's keyboard is on Weston's
        window and Weston has given its keyboard to that window."""
        self.desktop.activate(self.wid)
        self.keyboard_at(title)
        self.desktop.key(self.wid, *keys)

    # How often the pointer leaves the program's windows and comes back for an entry that
    # Weston pings, before move() gives up.
    ENTRIES = 5

    def move(self, title, x, y, entries=ENTRIES):
        """Moves the pointer to (x, y) of the window `title` (from its top left, Qt's title
        bar included), and waits until Weston has told the program so: the pointer is in
        that window, at that point; and until the program has answered the ping that Weston
        sent after the pointer's latest entry into its window (Weston pings a program as the
        pointer enters its window, and the answer follows the program's reading of the
        entry): a round trip that shows the program has taken the pointer's arrival and can
        take the button.

        Weston's X11 backend moves its pointer by the X pointer's motions, not to its place,
        and the two can part (seen: Weston's 5 pixels up and left of the X server's; and, with
        the X pointer over a window, Weston's left on its background at 0,0, or given no
        motion at all). Where the X pointer comes into Weston's window, Weston takes its
        place from the X server. So the pointer first leaves Weston's window (off_weston)
        and then comes to the point; where Weston still reports it elsewhere, it is moved on
        by what it lacks, as a person corrects the aim, until Weston has it at the point."""
        _, left, top, _, _ = self.view(title)
        self.off_weston()
        before = self.desktop.pointer()
        seen = self.protocol.read().pointer_events
        self.desktop.move(self.wid, left + x, top + y)
        moved = self.desktop.pointer() != before
        aim = {"seen": seen if moved else None}

        def there():
            protocol = self.protocol.read()
            pointer = protocol.pointer
            if protocol.title(pointer) == title and pointer[2:] == (float(x), float(y)):
                return True
            if aim["seen"] is not None and protocol.pointer_events == aim["seen"]:
                return False  # Weston has not yet reported the last motion
            if protocol.title(pointer) == title:
                px, py = self.desktop.pointer()
                aim["seen"] = protocol.pointer_events
                self.desktop.run("xdotool", "mousemove", str(px + round(x - pointer[2])),
                                 str(py + round(y - pointer[3])))
            return False
        try:
            wait_for(there, what=f"the pointer at {x},{y} of the Wayland window {title!r}")
        except AssertionError as e:
            pointer = self.protocol.pointer
            raise AssertionError(
                f"{e}; Weston has it {pointer and pointer[2:]} in "
                f"{self.protocol.title(pointer)!r}, the X server at {self.desktop.pointer()} "
                f"(Weston's window at {self.desktop.geometry(self.wid)[:2]}); "
                f"Weston shows {self.views()}; Weston's protocol log, input:\n"
                + self.input_log()) from None
        if not self._entry_answered(title):
            # Weston sent no ping with this entry: one to the program was still unanswered
            # (a window shown under the pointer just before, say), and Weston pings a
            # program again only once it has answered. The pointer leaves the program's
            # windows and comes back: an entry that Weston pings.
            if entries <= 1:
                raise AssertionError(
                    f"Weston pinged none of {self.ENTRIES} entries of the pointer into the "
                    f"Wayland window {title!r}; Weston's protocol log, input:\n"
                    + self.input_log())
            self._leave()
            self.move(title, x, y, entries - 1)

    def _entry_answered(self, title):
        """Waits until the program has answered the ping that Weston sent after the
        pointer's latest entry into its window. Only a ping logged after the entry counts:
        the log, read between the entry and the ping, holds no unanswered ping yet, and an
        earlier ping's answer may come before the program has read the entry. False, once
        the unanswered pings are answered, where Weston sent no ping with that entry."""
        client, line, pinged_before = self.protocol.entry
        what = f"the program to answer Weston's ping (the pointer in {title!r})"
        if pinged_before:
            wait_for(lambda: not self.protocol.read().pings.get(client), what=what)
            return False

        def answered():
            protocol = self.protocol.read()
            return protocol.last_ping.get(client, -1) > line and not protocol.pings.get(client)
        wait_for(answered, what=what)
        return True

    def off_weston(self):
        """Moves the X pointer off Weston's window, to the X screen's top left corner, where
        the window manager's frame leaves the window short of it."""
        left, top = self.desktop.geometry(self.wid)[:2]
        if left <= 0 or top <= 0:
            raise AssertionError(f"Weston's window at {left},{top} leaves no corner beside it")
        self.desktop.run("xdotool", "mousemove", "0", "0")
        wait_for(lambda: self.desktop.pointer() == (0, 0), what="the pointer off Weston")

    def _leave(self):
        """Moves the pointer onto Weston's background, near a corner that no window covers,
        and waits until Weston has taken it off the program's windows."""
        client = self.protocol.pointer[0]
        views = self.views()
        corners = [(10, 10), (WIDTH - 10, 10), (10, HEIGHT - 10), (WIDTH - 10, HEIGHT - 10)]
        free = [(cx, cy) for cx, cy in corners if not any(
            vx <= cx < vx + w and vy <= cy < vy + h for _, vx, vy, w, h in views)]
        if not free:
            raise AssertionError(f"no corner of Weston's screen is free of windows: {views}")
        self.desktop.move(self.wid, *free[0])
        wait_for(lambda: (self.protocol.read().pointer or [None])[0] != client,
                 what="the pointer off the program's windows")

    def click(self, title, x, y, button=1):
        """A click at (x, y) of the window `title`, as a person gives it: the pointer moved
        there and taken by Weston and the program first, then the button."""
        self.move(title, x, y)
        self.desktop.press(button)

    def requested(self, title, request, since, timeout=30.0):
        """Waits until the program has asked Weston for `request` (say "set_maximized") on
        the window `title`, after the first `since` requests of the log (requests_so_far)."""
        wait_for(lambda: (title, request) in self.protocol.read().requests[since:], timeout,
                 f"the program's {request} for {title!r}")

    def input_log(self, lines=60):
        """The end of the protocol log's input, focus and toplevel traffic, to show with a
        failure: whether Weston passed a click on, and what the program asked after it."""
        with open(self.protocol.file.name, encoding="utf-8", errors="replace") as f:
            kept = [line for line in f if re.search(
                r"wl_pointer@|wl_keyboard@|xdg_toplevel@|\.ping\(|\.pong\(", line)]
        return "".join(kept[-lines:])

    def requests_so_far(self):
        return len(self.protocol.read().requests)

    def close(self):
        if getattr(self, "proto_proc", None):
            self.proto_proc.terminate()
            self.proto_proc.wait()
            self.proto_out.close()
            self.protocol.close()
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
