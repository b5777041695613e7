# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""The Debian package that cpack makes, as a distribution would take it, without installing
it: lintian reports no error and no warning; every file belongs to root:root with the usual
modes; what is compressed is compressed as Debian does it (gzip -9n); the copyright file
carries the licence; the changelog, the AppStream metainfo, the manual page and the
packaged program agree on the version; the desktop entry and the metainfo validate; the
manual page documents the options the program answers; Qt's translations are recommended;
a library that no package is found for fails the package rather than leaving its Depends."""

import email.utils
import gzip
import io
import os
import re
import stat
import subprocess
import sys
import tarfile
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from harness import SOURCE_DIR, VERSION, require
from installed import APP_ID, BUILD_DIR, PACKAGE, build_cache, build_package, run
from installed import assert_appstream_valid

# The paragraphs' reader of the project's scripts (and of the Windows build's notices).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts"))
from paragraphs import read_paragraphs  # noqa: E402 pylint: disable=C0413

DOC = f"usr/share/doc/{PACKAGE}"
PROGRAM = f"usr/lib/{PACKAGE}/skyvane"
MANUAL = "usr/share/man/man1/skyvane.1.gz"


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not BUILD_DIR:
            raise unittest.SkipTest("SKYVANE_BUILD_DIR is not set")
        cls.tmp = tempfile.TemporaryDirectory()
        cls.deb = build_package(build_cache(), os.path.join(cls.tmp.name, "packages"))
        cls.root = os.path.join(cls.tmp.name, "root")
        run("dpkg-deb", "-x", cls.deb, cls.root)
        tar = subprocess.run(["dpkg-deb", "--fsys-tarfile", cls.deb], capture_output=True,
                             check=True).stdout
        with tarfile.open(fileobj=io.BytesIO(tar)) as archive:
            cls.members = {m.name.removeprefix("./").rstrip("/"): m
                           for m in archive.getmembers() if m.name not in ("./", ".")}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def read(self, path):
        with open(os.path.join(self.root, path), "rb") as f:
            data = f.read()
        return gzip.decompress(data) if path.endswith(".gz") else data

    def test_lintian_finds_no_error_or_warning(self):
        require({"lintian": "lintian"})
        result = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info",
                                 "--tag-display-limit", "0", self.deb],
                                capture_output=True, text=True, timeout=600)
        # The informational tags that stay are printed for the record.
        print(result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(re.findall(r"^[EW]: .*", result.stdout, re.MULTILINE), [])

    def test_a_library_of_no_known_package_fails_the_package(self):
        # dpkg-shlibdeps called as cpack calls it, through the build's own wrapper, on the
        # packaged program, with a dpkg database that knows no package: it fails and names
        # the library, where cpack's --ignore-missing-info would leave the Depends without it.
        folder = os.path.join(self.tmp.name, "shlibdeps")
        os.makedirs(os.path.join(folder, "debian"))
        os.makedirs(os.path.join(folder, "dpkg", "info"))
        for name in ("debian/control", "dpkg/status"):
            open(os.path.join(folder, name), "w").close()
        tools = os.path.join(SOURCE_DIR, "cmake", "package-tools")
        result = subprocess.run(
            [os.path.join(tools, "dpkg-shlibdeps"), "--ignore-missing-info", "-O",
             os.path.join(self.root, PROGRAM)], cwd=folder, capture_output=True, text=True,
            env=os.environ | {"DPKG_ADMINDIR": os.path.join(folder, "dpkg"),
                              "PATH": tools + os.pathsep + os.environ["PATH"]}, timeout=600)
        self.assertNotEqual(result.returncode, 0, result.stdout)
        self.assertRegex(result.stderr, r"no dependency information found for \S*libQt6")

    def test_files_belong_to_root_with_the_usual_modes(self):
        self.assertIn(PROGRAM, self.members)
        for name, member in self.members.items():
            with self.subTest(name):
                self.assertEqual((member.uid, member.gid, member.uname, member.gname),
                                 (0, 0, "root", "root"))
                mode = stat.S_IMODE(member.mode)
                if member.isdir():
                    self.assertEqual(mode, 0o755)
                elif member.issym():
                    self.assertEqual(name, "usr/bin/skyvane")
                    self.assertEqual(member.linkname, "../lib/skyvane/skyvane")
                else:
                    self.assertTrue(member.isfile())
                    self.assertEqual(mode, 0o755 if name == PROGRAM else 0o644)

    def test_translations_are_recommended(self):
        # Qt's translations name the message boxes' standard buttons in the system's
        # language; Debian lists translations as recommended, the fonts as needed.
        fields = {field: run("dpkg-deb", "-f", self.deb, field).strip()
                  for field in ("Depends", "Recommends")}
        self.assertEqual(fields["Recommends"], "qt6-translations-l10n")
        self.assertNotIn("qt6-translations-l10n", fields["Depends"])

    def test_compressed_as_debian_does(self):
        compressed = sorted(name for name in self.members if name.endswith(".gz"))
        self.assertEqual(compressed, [f"{DOC}/changelog.gz", MANUAL])
        for name in compressed:
            with self.subTest(name):
                with open(os.path.join(self.root, name), "rb") as f:
                    header = f.read(10)
                # Deflate; no flags (so no file name); time stamp 0; "maximum compression".
                self.assertEqual((header[:3], header[3], header[4:8], header[8]),
                                 (b"\x1f\x8b\x08", 0, b"\0\0\0\0", 2))
        with open(os.path.join(SOURCE_DIR, "docs", "skyvane.1"), "rb") as f:
            self.assertEqual(self.read(MANUAL), f.read())

    def test_copyright_carries_the_licence(self):
        text = self.read(f"{DOC}/copyright").decode("utf-8")
        paragraphs = read_paragraphs(text, "copyright")
        header, files = paragraphs[:2]
        self.assertEqual(header["Format"],
                         "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        self.assertEqual((files["Files"], files["Copyright"], files["License"]),
                         ("*", "2026 The Velbrook Skyvane authors", "MIT"))

        def licence_paragraph(name):
            """The standalone paragraph of a licence, as the copyright format writes it:
            the name, then the text, each line indented by one space and an empty line
            written as " ." (the reader takes the blanks that begin a line away)."""
            path = os.path.join(SOURCE_DIR, "LICENSE") if name == "MIT" else \
                os.path.join(SOURCE_DIR, "LICENSES", f"{name}.txt")
            with open(path, encoding="utf-8") as f:
                lines = f.read().strip().split("\n")
            return f"\n\nLicense: {name}" + "".join(f"\n {line}" if line else "\n ."
                                                    for line in lines) + "\n"

        self.assertIn(licence_paragraph("MIT"), text + "\n")

        # The pictures compiled into the program are made from images of others: each has a
        # paragraph, and the text of every licence those name is there, as in LICENSES/.
        pictures = {}
        for paragraph in paragraphs[2:]:
            for name in paragraph.get("Files", "").split():
                if name.startswith("assets/pictures/") and name.endswith(".jpg"):
                    pictures[os.path.basename(name)] = paragraph
        compiled = sorted(n for n in os.listdir(os.path.join(SOURCE_DIR, "assets", "pictures"))
                          if n.endswith(".jpg"))
        self.assertEqual(sorted(pictures), compiled)
        # Their paragraphs are those of .reuse/dep5, where tst_pictures checks their
        # licences and credits against the provenance: whole, credits and changes included.
        # (The build takes them out of dep5 with a pattern of its own: here they are read
        # as the provenance is.)
        with open(os.path.join(SOURCE_DIR, ".reuse", "dep5"), encoding="utf-8") as f:
            dep5 = read_paragraphs(f.read().replace(" AND ", " and "), "dep5")
        self.assertEqual(
            [p for p in paragraphs if p.get("Files", "").startswith("assets/pictures/")],
            [p for p in dep5 if p.get("Files", "").startswith("assets/pictures/")])
        for name, paragraph in pictures.items():
            # Those whose images they are, not only the program's authors.
            self.assertNotEqual(paragraph["Copyright"], "2026 The Velbrook Skyvane authors", name)
            for licence in paragraph["License"].split(" and "):
                if licence != "MIT":
                    self.assertIn(licence_paragraph(licence), text + "\n", name)

    def test_everything_tells_the_same_version(self):
        # The package's version also names the Debian release it was made for: this one.
        with open("/etc/os-release", encoding="utf-8") as f:
            os_release = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        number = {"trixie": "13", "bookworm": "12"}[os_release["VERSION_CODENAME"]]
        self.assertEqual(run("dpkg-deb", "-f", self.deb, "Version").strip(),
                         f"{VERSION}+deb{number}")

        changelog = self.read(f"{DOC}/changelog.gz").decode("utf-8")
        self.assertTrue(changelog.startswith(f"{PACKAGE} ({VERSION}) "), changelog[:80])
        trailer = re.search(r"^ -- .+>  (.+)$", changelog, re.MULTILINE).group(1)
        released = email.utils.parsedate_to_datetime(trailer).date().isoformat()

        metainfo = ElementTree.fromstring(
            self.read(f"usr/share/metainfo/{APP_ID}.metainfo.xml"))
        newest = metainfo.find("releases/release")
        self.assertEqual((newest.get("version"), newest.get("date")), (VERSION, released))

        title = self.read(MANUAL).decode("utf-8").split("\n.TH ", 1)[1].split("\n", 1)[0]
        self.assertIn(f'"Velbrook Skyvane {VERSION}"', title)

        # The packaged program itself, which answers without a display.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        answer = subprocess.run([os.path.join(self.root, PROGRAM), "--version"], env=env,
                                capture_output=True, text=True, timeout=60)
        self.assertEqual((answer.returncode, answer.stdout), (0, f"skyvane {VERSION}\n"))

    def test_desktop_entry_and_metainfo_validate(self):
        require({"desktop-file-validate": "desktop-file-utils"})
        entry = os.path.join(self.root, "usr", "share", "applications", APP_ID + ".desktop")
        result = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        assert_appstream_valid(
            self, "validate",
            os.path.join(self.root, "usr", "share", "metainfo", APP_ID + ".metainfo.xml"))
        assert_appstream_valid(self, "validate-tree", self.root)

    def test_manual_page_documents_the_options(self):
        manual = self.read(MANUAL).decode("utf-8")
        help_text = run(os.path.join(self.root, PROGRAM), "--help",
                        env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
        options = set(re.findall(r"(?<![\w-])--?[a-z][\w-]*", help_text))
        self.assertLessEqual({"-h", "--help", "-v", "--version", "-platform"}, options)
        for option in sorted(options):
            with self.subTest(option):
                self.assertIn(option.replace("-", r"\-"), manual)


if __name__ == "__main__":
    unittest.main()
