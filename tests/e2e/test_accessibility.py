# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The main window as a screen reader reads it, through AT-SPI on a private D-Bus session:
the body buttons come in their order on screen, the Sun first and Pluto last."""

import json
import os
import shutil
import subprocess
import sys
import unittest

from harness import MAIN_TITLE, PAGE_TITLES, ProgramTest, require, wait_for

# What the screen reader's side of the test needs (scripts/install-deps.sh test).
ATSPI_TOOLS = {"dbus-daemon": "dbus-daemon", "/usr/libexec/at-spi-bus-launcher": "at-spi2-core"}

# Run in a process of its own, on the private session: prints the accessible tree of the
# window titled argv[1] as nested [role, name, children] lists, or null while there is none.
# The role is pyatspi's name of it ("ROLE_PUSH_BUTTON"), which stays where AT-SPI's own
# names changed (2.46 says "push button", 2.56 "button", and renamed its enumeration's value).
READ_TREE = r"""
import json, sys
import pyatspi

def tree(node):
    role = str(pyatspi.Role(int(node.getRole())))
    return [role, node.name, [tree(c) for c in node if c is not None]]

found = None
for app in pyatspi.Registry.getDesktop(0):
    for window in app or []:
        if window is not None and window.name == sys.argv[1]:
            found = tree(window)
print(json.dumps(found))
"""


def pyatspi_python():
    """A Python that has pyatspi: this one, or Debian's own where this is another."""
    for python in dict.fromkeys([sys.executable, "/usr/bin/python3"]):
        if shutil.which(python) and subprocess.run(
                [python, "-c", "import pyatspi"], capture_output=True).returncode == 0:
            return python
    return None


class SessionBus:
    """A D-Bus session bus of the test's own; the accessibility bus starts on it when the
    program first asks for it."""

    def __init__(self, env):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
            pass_fds=[write_end], env=env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.address = f.readline().strip()
        if not self.address:
            raise RuntimeError("dbus-daemon did not start")

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class AccessibilityTest(ProgramTest):
    def setUp(self):
        require(ATSPI_TOOLS)
        self.python = pyatspi_python()
        if not self.python:
            self.skipTest("not installed: pyatspi (python3-pyatspi)")
        super().setUp()
        bus = SessionBus(self.desktop.env)
        self.addCleanup(bus.close)
        self.desktop.env.update(DBUS_SESSION_BUS_ADDRESS=bus.address,
                                QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                NO_AT_BRIDGE="1")

    def read_tree(self, title):
        result = subprocess.run([self.python, "-c", READ_TREE, title], env=self.desktop.env,
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError(result.stderr)
        return json.loads(result.stdout)

    def test_body_buttons_are_read_in_their_order(self):
        self.install_shipped_bodies()
        self.start()
        self.desktop.window(MAIN_TITLE)

        def buttons():
            tree = self.read_tree(MAIN_TITLE)
            found = []

            def visit(node):
                role, name, children = node
                if role == "ROLE_PUSH_BUTTON":
                    found.append(name)
                for child in children:
                    visit(child)
            if tree:
                visit(tree)
            return found if len(found) == len(PAGE_TITLES) else None
        self.assertEqual(wait_for(buttons, what="the body buttons over AT-SPI"), PAGE_TITLES)


if __name__ == "__main__":
    unittest.main()
