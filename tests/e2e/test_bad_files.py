# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Body files that are missing, unreadable, odd or hostile, met as a user meets them: the
Mars page opened from the keyboard, its text read back through the clipboard, and every
file that cannot be shown ending in the failure report and exit status 1. The program
only ever reads its folder: every entry in it has the same content, size, mode and
modification time after each case as before."""

import hashlib
import os
import pwd
import random
import re
import shutil
import stat
import subprocess
import tempfile
import unittest

from harness import MAIN_TITLE, Program, ProgramTest

MARS = "Mars.txt"
MARS_PAGE = "Velbrook Skyvane - Mars"
REPORT = "Velbrook Skyvane"
LIMIT = 16 * 1024 * 1024
# How long the program may stay busy laying out a very large text before a copy from it
# counts as lost; the sanitizer build takes several seconds for the 10 MB paragraph.
BUSY = 300
MARK = "#"  # typed at the end of the text box, so that even an empty box copies something

# What the page shows for a file's bytes, worked out independently of the program: UTF-8
# without its byte-order mark when valid, else Windows-1252 with its five unused bytes as
# the C1 controls of the same value; then the items run together.
_UNUSED_1252 = (0x81, 0x8D, 0x8F, 0x90, 0x9D)
_CP1252 = {b: (chr(b) if b in _UNUSED_1252 else bytes([b]).decode("cp1252"))
           for b in range(0x80, 0xA0)}
_ITEM = re.compile(r'[ \t]*(?:"((?:[^"]|"")*)"?[^,\r\n]*|([^,\r\n]*))(?:\r\n|[,\r\n]|\Z)')


def decoded(data):
    try:
        return data.decode("utf-8").removeprefix("\ufeff")
    except UnicodeDecodeError:
        return "".join(_CP1252.get(b, chr(b)) for b in data)


def shown(data):
    text, pos, items = decoded(data), 0, []
    while pos < len(text):
        m = _ITEM.match(text, pos)
        if m.group(1) is not None:
            items.append(re.sub(r"\r\n?", "\n", m.group(1)).replace('""', '"'))
        else:
            items.append(m.group(2).rstrip(" \t"))
        pos = m.end()
    return "".join(items)


def copied(text):
    """The shown text as the text box copies it: a no-break space becomes a plain one."""
    return text.replace("\xa0", " ")


def reachable_by_all(folder):
    """Whether every user may enter `folder` and every folder above it, and list it."""
    path = os.path.realpath(folder)
    if not os.stat(path).st_mode & stat.S_IROTH:
        return False
    while True:
        if not os.stat(path).st_mode & stat.S_IXOTH:
            return False
        if path == os.path.dirname(path):
            return True
        path = os.path.dirname(path)


def new_file(path, size, mode=0o644):
    with open(path, "wb") as f:
        f.truncate(size)
    os.chmod(path, mode)


def random_bytes(seed, size):
    return random.Random(seed).randbytes(size)


def random_utf8(seed, size):
    alphabet = ['"', '""', ",", "\r", "\n", "\r\n", " ", "\t", "\0", "a", "Z", "é", "€",
                "\u4e2d", "\U0001F680"]
    return "".join(random.Random(seed).choices(alphabet, k=size)).encode()


# Files the page shows: (case, file content, text copied from the text box).
SHOWN = [
    ("empty file", b"", ""),
    ("NUL bytes", b'be\0fore,"in\0side"\n\0after\0', "be\0forein\0side\0after\0"),
    ("lone CR line ends", b'one\rtwo\r"three\rfour"\r', "onetwothree\nfour"),
    ("invalid UTF-8 read as Windows-1252", b"caf\xe9 \x93q\x94", "café “q”"),
    ("Windows-1252 bytes it leaves unused", b"\x80\x81\x8d\x9f", "€\x81\x8dŸ"),
    ("byte-order mark", b'\xef\xbb\xbf"Hello, world"\r\n', "Hello, world"),
    ("byte-order mark of a file that is not UTF-8", b"\xef\xbb\xbfna\xefve", "ï»¿naïve"),
    ("unterminated quote", b'a,"b, c\r\nd', "ab, c\nd"),
    ("commas everywhere", b",a,,\tb ,\n, c\t,\n,", "abc"),
    ("quotes in every position",
     b'"a,b"\n"say ""hi"""\nx"y\n"q"tail,z\n""\n""""\n  "padded"  \nend"',
     'a,bsay "hi"x"yqz"paddedend"'),
    ("markup shown as it is", b"<b>bold</b>, <img src=x>, &amp; &lt;i&gt;\n",
     "<b>bold</b><img src=x>&amp; &lt;i&gt;"),
    ("random bytes", random_bytes(1977, 4096), None),
    ("random UTF-8 text", random_utf8(1610, 2000), None),
]


class Command(Program):
    """The program started by some other command line, e.g. as another user."""

    def __init__(self, desktop, args, cwd, env=None):
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(args, cwd=cwd, env=dict(desktop.env, **(env or {})),
                                     stdout=self.log, stderr=subprocess.STDOUT)


class BadFilesTest(ProgramTest):
    def mars(self):
        return os.path.join(self.appdir, MARS)

    def snapshot(self):
        """Every entry of the program folder: kind and mode, size, modification time, and
        a regular file's content digest. Nothing is followed or opened but regular files
        that this user may read (not a file made unreadable by the test itself)."""
        state = {}
        for name in sorted(os.listdir(self.appdir)):
            path = os.path.join(self.appdir, name)
            st = os.lstat(path)
            digest = None
            if stat.S_ISREG(st.st_mode) and os.access(path, os.R_OK):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            state[name] = (st.st_mode, st.st_size, st.st_mtime_ns, digest)
        return state

    def copy(self, wid, *keys):
        return self.desktop.copy(wid, *keys, timeout=BUSY)

    def text_of(self, page):
        """The whole text box, copied after a mark typed at its end; the mark is removed."""
        self.desktop.activate(page)
        text = self.copy(page, "Tab", "ctrl+End", "numbersign", "ctrl+a", "ctrl+c")
        self.assertTrue(text.endswith(MARK), repr(text[-40:]))
        return text[:-len(MARK)]

    def back(self, page):
        """From the page, with the focus in its text box, to the main window."""
        self.desktop.key(page, "shift+Tab", "space")
        self.desktop.window(MAIN_TITLE, BUSY)
        self.desktop.no_window(MARS_PAGE)

    def reopen(self):
        """Mars again from the main window, where the focus stayed on its button."""
        main = self.desktop.window(MAIN_TITLE)
        self.desktop.activate(main)
        self.desktop.key(main, "space")
        return self.desktop.window(MARS_PAGE)

    def link_to_program(self):
        """A link to the program from a folder of its own, beside a Mars.txt that is not
        the program's."""
        folder = os.path.join(self.tmp.name, "links")
        os.mkdir(folder)
        with open(os.path.join(folder, MARS), "w") as f:
            f.write("Beside the link, not beside the program.")
        link = os.path.join(folder, "skyvane")
        os.symlink(self.exe, link)
        return folder, link

    def start_as_other_user(self):
        """Started by a user who may not read a file that root may read: nobody, when the
        tests run as root."""
        if os.geteuid() != 0:
            return self.start()
        nobody = pwd.getpwnam("nobody")
        os.chmod(self.tmp.name, 0o755)  # the program's folder must be reachable
        # So must the libraries of a program for another processor, under qemu-user.
        target_root = os.environ.get("QEMU_LD_PREFIX")
        if target_root:
            self.assertTrue(reachable_by_all(target_root),
                            f"{target_root}, the target root of this build, is not readable "
                            "by other users, whom the test starts the program as")
        runtime = os.path.join(self.tmp.name, "runtime")
        os.mkdir(runtime, 0o700)
        os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
        env = {"XDG_RUNTIME_DIR": runtime, "HOME": runtime}
        # The sanitizer build reads its leak suppressions at exit, as that user: from a copy,
        # since the source folder may be private to root.
        options = os.environ.get("LSAN_OPTIONS", "")
        suppressions = re.search(r"suppressions=([^:]+)", options)
        if suppressions:
            copy = shutil.copy(suppressions.group(1), runtime)
            os.chmod(copy, 0o644)
            env["LSAN_OPTIONS"] = options.replace(suppressions.group(1), copy)
        program = Command(self.desktop, ["setpriv", "--reuid=nobody", "--regid=nogroup",
                                         "--clear-groups", self.exe], self.cwd, env)
        self.addCleanup(program.stop)
        return program

    def assert_reported(self, program, reasons):
        """The report over the Mars page, the main window hidden; Ctrl+C copies its text,
        which names the file's full path in the program's real folder and the reason;
        Return ends the program with status 1. Returns the report's text."""
        report = self.desktop.window(REPORT)
        self.assertTrue(self.desktop.visible_windows(MARS_PAGE))
        self.assertEqual(self.desktop.visible_windows(MAIN_TITLE), [])
        self.desktop.activate(report)
        message = self.copy(report, "ctrl+c")
        self.assertIn(os.path.join(os.path.realpath(self.appdir), MARS), message)
        for reason in reasons:
            self.assertIn(reason, message)
        self.desktop.key(report, "Return")
        self.assertEqual(program.wait(), 1, program.output())
        return message

    def test_files_that_cannot_be_shown_are_reported(self):
        not_regular = "It is not a regular file (it may be a device, a pipe or a socket)."
        # (case, makes Mars.txt from its path, words of the reason, how the program starts)
        cases = [
            ("missing", lambda p: None, ["The file was not found."], "normally"),
            ("missing, started through a link", lambda p: None,
             ["The file was not found."], "through a link"),
            ("a folder", os.mkdir, ["It is a folder, not a file."], "normally"),
            ("a FIFO", os.mkfifo, [not_regular], "normally"),
            ("a link to /dev/zero", lambda p: os.symlink("/dev/zero", p), [not_regular],
             "normally"),
            ("a broken link", lambda p: os.symlink(os.path.join(self.appdir, "gone"), p),
             ["It is a symbolic link to a file that does not exist."], "normally"),
            ("one byte over 16 MiB", lambda p: new_file(p, size=LIMIT + 1),
             ["It is too large: 16777217 bytes", "largest file the program shows is "
              "16777216 bytes (16 MiB)"], "normally"),
            ("not readable by the user", lambda p: new_file(p, size=1, mode=0),
             ["It could not be opened: Permission denied."], "as another user"),
        ]
        self.install_shipped_bodies()
        link_folder, link = self.link_to_program()
        for case, make, reasons, how in cases:
            with self.subTest(case):
                os.remove(self.mars())
                make(self.mars())
                before = self.snapshot()
                if how == "through a link":
                    program = Program(self.desktop, link, self.cwd)
                    self.addCleanup(program.stop)
                elif how == "as another user":
                    program = self.start_as_other_user()
                else:
                    program = self.start()
                try:
                    self.open_page(4)
                    message = self.assert_reported(program, reasons)
                    self.assertNotIn(link_folder, message)
                    self.assertEqual(self.snapshot(), before)
                finally:
                    program.stop()
            # Back to the shipped files for the next case, whatever this one left.
            if os.path.isdir(self.mars()) and not os.path.islink(self.mars()):
                os.rmdir(self.mars())
            elif os.path.lexists(self.mars()):
                os.remove(self.mars())
            self.install_shipped_bodies()

    def test_odd_content_is_shown(self):
        for case, data, text in SHOWN:
            if text is not None:  # the expectation that the random cases rely on
                self.assertEqual(copied(shown(data)), text, case)
        self.install_shipped_bodies()
        program = self.start()
        for number, (case, data, text) in enumerate(SHOWN):
            self.write_body(MARS, data)
            before = self.snapshot()
            page = self.open_page(4) if number == 0 else self.reopen()
            seen = self.text_of(page)
            self.back(page)
            with self.subTest(case):
                self.assertEqual(seen, text if text is not None else copied(shown(data)))
                self.assertEqual(self.snapshot(), before)
        self.assertTrue(program.running(), program.output())

    def test_largest_files_are_shown(self):
        self.install_shipped_bodies()
        # Exactly 16 MiB: many short paragraphs between a first and a last line.
        head, tail = b'"The first line\n"\n', b'"The last line"\n'
        filler = b'"' + b"Filler text, " * 4 + b'\n"\n'
        count, pad = divmod(LIMIT - len(head) - len(tail), len(filler))
        largest = head + filler * count + b" " * pad + tail  # blanks before an item are dropped
        self.assertEqual(len(largest), LIMIT)
        # One quoted 10 MB line: one item, commas and a doubled quote inside.
        words = (10_000_000 - 9) // 6
        line = b'"' + b"word, " * words + b'"" end"\r\n'
        self.assertEqual(len(line), 10_000_000)

        self.write_body(MARS, largest)
        before = self.snapshot()
        program = self.start()
        page = self.open_page(4)
        self.desktop.activate(page)
        # Only the first and the last line are copied: 16 MB through the clipboard is slow.
        self.assertEqual(self.copy(page, "Tab", "ctrl+Home", "shift+End", "ctrl+c"),
                         "The first line")
        self.assertEqual(self.copy(page, "ctrl+End", "shift+Home", "ctrl+c"), "The last line")
        self.back(page)
        self.assertEqual(self.snapshot(), before)

        self.write_body(MARS, line)
        before = self.snapshot()
        page = self.reopen()
        self.desktop.activate(page)
        text = self.copy(page, "Tab", "ctrl+a", "ctrl+c")
        expected = "word, " * words + '" end'
        self.assertEqual(len(text), len(expected))
        self.assertTrue(text == expected, text[-40:])  # no diff of 10 MB on failure
        self.back(page)
        self.assertEqual(self.snapshot(), before)
        self.assertTrue(program.running(), program.output())

    def test_started_through_a_link_reads_beside_the_program(self):
        self.install_shipped_bodies()
        self.write_body(MARS, b'"Beside the program."\n')
        _, link = self.link_to_program()
        before = self.snapshot()
        program = Program(self.desktop, link, self.cwd)
        self.addCleanup(program.stop)
        page = self.open_page(4)
        self.assertEqual(self.text_of(page), "Beside the program.")
        self.back(page)
        self.assertEqual(self.snapshot(), before)
        self.assertTrue(program.running(), program.output())

    def test_file_changed_between_visits(self):
        self.install_shipped_bodies()
        self.write_body(MARS, b'"First version."\n')
        program = self.start()
        page = self.open_page(4)
        # (change made while the main window shows, text shown on the next visit)
        visits = [
            (lambda: None, "First version."),
            (lambda: self.write_body(MARS, b'"Second, longer version."\n'),
             "Second, longer version."),
            (lambda: os.truncate(self.mars(), 8), "Second,"),
        ]
        for number, (change, text) in enumerate(visits):
            change()
            before = self.snapshot()
            if number:
                page = self.reopen()
            self.assertEqual(self.text_of(page), text)
            self.back(page)
            self.assertEqual(self.snapshot(), before)

        os.remove(self.mars())
        before = self.snapshot()
        self.reopen()
        self.assert_reported(program, ["The file was not found."])
        self.assertEqual(self.snapshot(), before)


if __name__ == "__main__":
    unittest.main()
