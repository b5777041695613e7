# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""What makes the Windows build fit to hand out: the source archives that SOURCES.txt names,
notices for everything the built Qt holds, and the credits and licences of the images the
pictures are made from."""

import hashlib
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import unittest

from wine import (APP_SOURCE_ARCHIVE, BUILD_DIR, BUILT_COMMIT, QT_PREFIX, QT_SOURCE_ARCHIVE,
                  QT_SOURCE_TREE, SOURCE_DIR, ZIP, package_dir, prepare)


# What the notices say of some pictures, blanks aside.
PICTURE_CREDITS = {
    "mercury.jpg":
        "mercury.webp (gcompris-qt-data): NASA/Johns Hopkins University Applied Physics "
        "Laboratory/Carnegie Institution of Washington (MESSENGER); prepared by Timoth\u00e9e "
        "Giet Licence: LicenseRef-NASA-Public-Domain "
        "(LICENSES/LicenseRef-NASA-Public-Domain.txt)",
    "jupiter.jpg":
        "jupiter.webp (gcompris-qt-data): NASA Licence: LicenseRef-NASA-Public-Domain "
        "(LICENSES/LicenseRef-NASA-Public-Domain.txt) ganymede.png (stellarium-data): "
        "Ganymede map processed by Oleg Pluton a.k.a. Helleformer (Stellarium), CC BY 4.0; "
        "drawn as a globe here Licence: CC-BY-4.0 (LICENSES/CC-BY-4.0.txt)",
    "pluto.jpg":
        "charon.png (stellarium-data): Charon map created by Kexitt and postprocessed by "
        "Oleg Pluton a.k.a. Helleformer (Stellarium), CC BY 4.0; drawn as a globe here. "
        "Courtesy NASA/JPL-Caltech. Licence: CC-BY-4.0 AND LicenseRef-NASA-JPL-Image-Use "
        "(LICENSES/CC-BY-4.0.txt, LICENSES/LicenseRef-NASA-JPL-Image-Use.txt) pluto.png "
        "(stellarium-data): Pluto map created by Kexitt and postprocessed by Oleg Pluton "
        "a.k.a. Helleformer (Stellarium), CC BY 4.0; drawn as a globe here. Courtesy "
        "NASA/JPL-Caltech. Licence: CC-BY-4.0 AND LicenseRef-NASA-JPL-Image-Use "
        "(LICENSES/CC-BY-4.0.txt, LICENSES/LicenseRef-NASA-JPL-Image-Use.txt)",
}


def setUpModule():  # pylint: disable=invalid-name
    prepare()


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class HandOutTest(unittest.TestCase):
    """What makes the zip one that may be handed out: the sources it names, and notices
    for everything the built Qt holds."""

    def setUp(self):
        if not (ZIP and APP_SOURCE_ARCHIVE):
            self.skipTest("SKYVANE_WINDOWS_ZIP or SKYVANE_APP_SOURCE_ARCHIVE is not set")

    def read(self, name):
        with open(os.path.join(package_dir(), name), encoding="utf-8") as f:
            return f.read()

    def test_sources_txt_names_the_archives_of_this_run_with_their_sha256(self):
        named = dict(re.findall(r"^  (\S+)\n    SHA-256 ([0-9a-f]{64})$",
                                self.read("SOURCES.txt"), re.M))
        archives = [APP_SOURCE_ARCHIVE] + ([QT_SOURCE_ARCHIVE] if QT_SOURCE_ARCHIVE else [])
        self.assertEqual(named, {os.path.basename(a): sha256(a) for a in archives})

    def test_program_source_holds_every_file_the_build_compiled(self):
        if BUILT_COMMIT:
            self.assertIn(f"git commit {BUILT_COMMIT}",
                          " ".join(self.read("SOURCES.txt").split()))
        # What the Windows build compiled, by its compile_commands.json.
        compiled = subprocess.run(
            [sys.executable, os.path.join(SOURCE_DIR, "scripts", "windows-compiled-sources.py"),
             BUILD_DIR, SOURCE_DIR], capture_output=True, text=True, check=True).stdout.split()
        self.assertIn("app/main.cpp", compiled)
        with tarfile.open(APP_SOURCE_ARCHIVE) as tar:
            archived = {m.name.split("/", 1)[1]: tar.extractfile(m).read()
                        for m in tar if m.isfile()}
        self.assertEqual([name for name in compiled if name not in archived], [])
        for name in compiled:
            with open(os.path.join(SOURCE_DIR, name), "rb") as f:
                self.assertEqual(archived[name], f.read(), name)

    def test_qt_source_is_the_whole_source_package_and_the_patches(self):
        if not QT_SOURCE_ARCHIVE:
            self.skipTest("linked with a Qt of one's own: no Qt source archive")
        with tarfile.open(QT_SOURCE_ARCHIVE) as tar:
            files = {m.name.split("/", 1)[1]: tar.extractfile(m).read()
                     for m in tar if m.isfile() and not m.name.endswith(".orig.tar.xz")}
            sizes = {m.name.split("/", 1)[1]: m.size for m in tar if m.isfile()}
            origs = [m for m in tar if m.name.endswith(".orig.tar.xz")]
            orig_hash = hashlib.sha256(tar.extractfile(origs[0]).read()).hexdigest()
        (dsc,) = [n for n in files if n.endswith(".dsc")]
        # Every file the .dsc lists, with the checksum it gives.
        listed = re.search(r"^Checksums-Sha256:\n((?: .*\n)+)",
                           files[dsc].decode(), re.M).group(1)
        for checksum, size, name in (line.split() for line in listed.splitlines()):
            self.assertEqual(sizes.get(name), int(size), name)
            got = orig_hash if name.endswith(".orig.tar.xz") else \
                hashlib.sha256(files[name]).hexdigest()
            self.assertEqual(got, checksum, name)
        patches = os.path.join(SOURCE_DIR, "scripts", "qt-patches")
        for name in os.listdir(patches):
            with open(os.path.join(patches, name), "rb") as f:
                self.assertEqual(files.get("patches/" + name), f.read(), name)
        self.assertIn(b"-xplatform win32-g++", files["configure-options.txt"])

    def test_zip_holds_the_source_of_the_carried_translations(self):
        # The standard buttons' translations that the build compiled into skyvane.exe
        # (app/CMakeLists.txt), and their .ts files in the zip's qt-translations/, in every
        # build; and in translations/ of the Qt source archive, where there is one.
        built = os.path.join(BUILD_DIR, "app", "qt-translations")
        carried = {}
        for name in os.listdir(built):
            if name.endswith(".qm"):
                with open(os.path.join(built, name), "rb") as f:
                    carried[name[:-3]] = f.read()
        folder = os.path.join(package_dir(), "qt-translations")
        sources = {}
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), "rb") as f:
                sources[name[:-3] if name.endswith(".ts") else name] = f.read()
        self.assertEqual(sorted(sources), sorted(carried))
        self.assertIn(b"<translation>&amp;Ja</translation>", sources["qtbase_de"])
        self.assertIn("qt-translations beside this file",
                      " ".join(self.read("THIRD-PARTY-NOTICES.txt").split()))
        if QT_SOURCE_ARCHIVE:
            with tarfile.open(QT_SOURCE_ARCHIVE) as tar:
                archived = {os.path.basename(m.name)[:-3]: tar.extractfile(m).read()
                            for m in tar if m.isfile()
                            and m.name.split("/")[1:2] == ["translations"]}
            self.assertEqual(archived, sources)
        with open(os.path.join(package_dir(), "skyvane.exe"), "rb") as f:
            exe = f.read()
        lconvert = os.path.join("/usr/lib/qt6/bin", "lconvert")
        with tempfile.TemporaryDirectory() as tmp:
            for name, ts in sources.items():
                # Each .ts compiles into the .qm that skyvane.exe holds, byte for byte.
                with open(os.path.join(tmp, name + ".ts"), "wb") as f:
                    f.write(ts)
                subprocess.run([lconvert, "-i", os.path.join(tmp, name + ".ts"), "-o",
                                os.path.join(tmp, name + ".qm")], check=True)
                with open(os.path.join(tmp, name + ".qm"), "rb") as f:
                    self.assertEqual(f.read(), carried[name], name)
                self.assertIn(carried[name], exe, name)

    def test_notices_name_every_part_built_into_qt(self):
        if not (QT_SOURCE_ARCHIVE and QT_SOURCE_TREE and QT_PREFIX):
            self.skipTest("SKYVANE_QT_SOURCE_ARCHIVE, SKYVANE_QT_SOURCE_TREE or SKYVANE_WIN_QT "
                          "is not set")
        notices = " ".join(self.read("THIRD-PARTY-NOTICES.txt").split())
        with open(os.path.join(QT_PREFIX, "mkspecs", "modules", "qt_lib_core.pri"),
                  encoding="utf-8") as f:
            version = re.search(r"^QT\.core\.VERSION = (\S+)$", f.read(), re.M).group(1)
        for text in (f"uses Qt {version}", "GNU Lesser General Public License version 3",
                     "based in part on the work of the Independent JPEG Group",
                     "The FreeType Project (www.freetype.org)", "mingw-w64-common"):
            self.assertTrue(text in notices, text)
        with open("/usr/share/doc/mingw-w64-common/copyright", "rb") as a, \
                open(os.path.join(package_dir(), "LICENSES", "mingw-w64-runtime.txt"),
                     "rb") as b:
            self.assertEqual(a.read(), b.read())

        # What the built Qt holds, by its own static libraries: the object files in them,
        # named after their source files. A third-party part is built in when one of its
        # source files, by a name no other file in the Qt source has, is among them.
        objects = set()
        for root, _, names in os.walk(QT_PREFIX):
            for name in names:
                if name.endswith(".a"):
                    objects.update(subprocess.run(
                        ["x86_64-w64-mingw32-ar", "t", os.path.join(root, name)],
                        capture_output=True, text=True, check=True).stdout.split())
        parts, units = self.attributions()
        built = set()
        for name, sources in parts:
            unique = [s for s in sources if units[os.path.basename(s)] == 1]
            if any(os.path.basename(s) + ".obj" in objects for s in unique):
                built.add(name)
        # Those Qt always has on Windows (Unicode tables, zlib, ...) and those of the
        # configure options, whichever they are.
        self.assertGreaterEqual(len(built), 5, built)
        missing = sorted(n for n in built if " ".join(n.split()) not in notices)
        self.assertEqual(missing, [], "built into Qt but not in THIRD-PARTY-NOTICES.txt")

    def test_notices_credit_every_picture_source_with_its_licence(self):
        notices = " ".join(self.read("THIRD-PARTY-NOTICES.txt").split())
        # Some pictures as the notices must give them, written out here from provenance.txt
        # by hand: a credit over two lines there, two sources, two licences of one source.
        for picture, credits in PICTURE_CREDITS.items():
            self.assertIn(f"{picture} {credits}", notices)
        # And every picture and source, as a small parse of its own reads provenance.txt
        # (the notices are written with scripts/paragraphs.py; tst_pictures checks the
        # file's form with picturegen's reader).
        with open(os.path.join(SOURCE_DIR, "assets", "pictures", "sources", "provenance.txt"),
                  encoding="utf-8") as f:
            text = re.sub(r"^#.*\n", "", f.read(), flags=re.M)
        entries = [{k: " ".join(v.split()) for k, v in
                    re.findall(r"^([\w-]+):(.*(?:\n .*)*)", paragraph, re.M)}
                   for paragraph in text.strip().split("\n\n")]
        sources = {e["Source"]: e for e in entries if "Source" in e}
        pictures = [e for e in entries if "Picture" in e]
        self.assertEqual(len(pictures), 10)
        for picture in pictures:
            self.assertIn(picture["Picture"], notices)
            for name in picture["Sources"].split():
                source = sources[name]
                self.assertIn(f"{name} ({source['Package'].split()[0]}): {source['Credit']}",
                              notices)
                licences = source["Licence"].split(" AND ")
                texts = ", ".join(f"LICENSES/{licence}.txt" for licence in licences)
                self.assertIn(f"Licence: {source['Licence']} ({texts})", notices, name)
                for licence in licences:
                    with open(os.path.join(SOURCE_DIR, "LICENSES", f"{licence}.txt"),
                              "rb") as a, \
                            open(os.path.join(package_dir(), "LICENSES", f"{licence}.txt"),
                                 "rb") as b:
                        self.assertEqual(a.read(), b.read(), licence)

    def attributions(self):
        """(name, source files) of each part that a qt_attribution.json under src/ in
        the Qt source names, and how many files of the Qt source have each file name."""
        paths, jsons = [], {}
        for root, _, names in os.walk(QT_SOURCE_TREE):
            for name in names:
                full = os.path.join(root, name)
                if not os.path.isfile(full) or os.path.islink(full):
                    continue
                path = os.path.relpath(full, QT_SOURCE_TREE)
                paths.append(path)
                if path.startswith("src/") and path.endswith("/qt_attribution.json"):
                    with open(full, encoding="utf-8") as f:
                        jsons[path] = f.read()
        units = {}
        for path in paths:
            units[os.path.basename(path)] = units.get(os.path.basename(path), 0) + 1
        compiled = (".c", ".cc", ".cpp")
        parts = []
        for path, text in jsons.items():
            folder = os.path.dirname(path)
            data = json.loads(text, strict=False)
            for entry in data if isinstance(data, list) else [data]:
                named = re.split(r"[\s,]+", entry.get("Files") or entry.get("Path") or "")
                roots = [os.path.normpath(os.path.join(folder, n)) for n in named if n] \
                    or [folder]
                sources = [p for p in paths if p.endswith(compiled) and any(
                    p == r or p.startswith(r + "/") for r in roots)]
                parts.append((entry.get("Name", entry["Id"]), sources))
        return parts, units
