#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Writes THIRD-PARTY-NOTICES.txt and the licence texts it refers to (LICENSES/) for the
Windows build, from what the cross-built static Qt really holds:

- which Qt modules, plugins and features are built in: the installed Qt's own lists
  (mkspecs/modules/qt_lib_*.pri, qt_plugin_*.pri: enabled_features, disabled_features);
- what each third-party part is, its copyright and its licence: the qt_attribution.json
  files of the Qt source it was built from (Debian's qt6-base, unpacked, or a tarball of
  a Qt source);
- the MinGW-w64 runtime and the GCC runtime libraries, linked in statically: the
  copyright files of Debian's mingw-w64-common and gcc-mingw-w64-base;
- Qt's translations of the message boxes' standard buttons, compiled in: the copyright
  file of Debian's qt6-translations-l10n, which they are taken from, and their source, the
  .ts files the build compiles them from, which it copies into qt-translations/ beside
  the notices (they are under the GPL: their source goes with every copy);
- the page pictures, compiled in, made from images of others: their credits and licences,
  from assets/pictures/sources/provenance.txt (the licence texts are copied into the zip's
  LICENSES/ by the build).

Every qt_attribution.json under src/ must have a rule below saying when its part is built
in: an unknown one stops the build, so that a newer Qt is looked at before it is handed
out. Files outside src/ (build scripts, tests, utilities) never end up in a program.

Usage: windows-notices.py --qt-prefix DIR --qt-source TARBALL-OR-DIR --pictures PROVENANCE
                          --translation-sources QTBASE_XX.TS... --out DIR
       windows-notices.py --qt-prefix DIR --qt-source ... --list   (the Ids built in)
"""

import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import textwrap

# The paragraphs' reader beside this script, also where it is not run as a script.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paragraphs import ParagraphError, read_paragraph_file  # noqa: E402 pylint: disable=C0413


class BuiltQt:
    """What the installed Qt says about itself."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.modules, self.plugins = set(), set()
        self.enabled, self.disabled = set(), set()
        self.version = None
        for path in glob.glob(os.path.join(prefix, "mkspecs", "modules", "qt_*.pri")):
            name = os.path.basename(path)[:-len(".pri")]
            if name.startswith("qt_lib_"):
                self.modules.add(name[len("qt_lib_"):])
            elif name.startswith("qt_plugin_"):
                self.plugins.add(name[len("qt_plugin_"):])
            with open(path, encoding="utf-8") as f:
                for line in f:
                    key, _, value = line.partition("=")
                    key = key.strip()
                    if key.endswith(".enabled_features"):
                        self.enabled.update(value.split())
                    elif key.endswith(".disabled_features"):
                        self.disabled.update(value.split())
                    elif key == "QT.core.VERSION":
                        self.version = value.strip()
        if "core" not in self.modules or not self.version:
            raise SystemExit(f"{prefix}: no Qt found (mkspecs/modules/qt_lib_core.pri)")
        # The target system, from its platform plugin.
        self.os = ("windows" if "qwindows" in self.plugins else
                   "macos" if "qcocoa" in self.plugins else
                   "android" if "qtforandroid" in self.plugins else
                   "wasm" if "qwasm" in self.plugins else "unix")

    def feature(self, name):
        # A name Qt does not list is a mistake in a rule (or a Qt that renamed it), not
        # a feature that is off.
        if (name in self.enabled) == (name in self.disabled):
            raise SystemExit(f"{self.prefix}: Qt lists feature {name} "
                             f"{'twice' if name in self.enabled else 'nowhere'}")
        return name in self.enabled

    def bundled(self, feature, system_feature):
        """A library that Qt uses and builds from its own copy rather than the system's."""
        return self.feature(feature) and not self.feature(system_feature)


def gui(qt):
    return "gui" in qt.modules


# When each part named by a qt_attribution.json is built into Qt, keyed by its Id.
RULES = {
    # Qt Core: always there, or behind a feature.
    "unicode-character-database": lambda qt: True,
    "unicode-cldr": lambda qt: True,
    "siphash": lambda qt: True,
    "md4": lambda qt: True,  # QCryptographicHash
    "md5": lambda qt: True,
    "sha1": lambda qt: True,
    "sha3_endian": lambda qt: True,
    "sha3_keccak": lambda qt: True,
    "rfc6234": lambda qt: True,
    "blake2": lambda qt: not qt.feature("system-libb2"),
    "zlib": lambda qt: not qt.feature("system-zlib"),
    "doubleconversion": lambda qt: qt.bundled("doubleconversion", "system-doubleconversion"),
    "pcre2": lambda qt: qt.bundled("pcre2", "system-pcre2"),
    "pcre2-sljit": lambda qt: qt.bundled("pcre2", "system-pcre2"),
    "easing": lambda qt: qt.feature("easingcurve"),
    "tinycbor": lambda qt: qt.feature("cborstreamreader") or qt.feature("cborstreamwriter"),
    "forkfd": lambda qt: qt.os != "windows" and qt.feature("process"),
    "qeventdispatcher_cf": lambda qt: qt.os == "macos",
    # Qt GUI.
    "grayraster": lambda qt: gui(qt),
    "smooth-scaling-algorithm": lambda qt: gui(qt),
    "xserverhelper": lambda qt: gui(qt),
    "aglfn": lambda qt: gui(qt) and qt.feature("pdf"),
    "icc-sRGB-color-profile": lambda qt: gui(qt) and qt.feature("pdf"),
    "harfbuzz-ng": lambda qt: gui(qt) and qt.bundled("harfbuzz", "system-harfbuzz"),
    "libpng": lambda qt: gui(qt) and qt.bundled("png", "system-png"),
    "libjpeg": lambda qt: "qjpeg" in qt.plugins and not qt.feature("system-jpeg"),
    "freetype": lambda qt: gui(qt) and qt.bundled("freetype", "system-freetype"),
    "freetype-zlib": lambda qt: gui(qt) and qt.bundled("freetype", "system-freetype"),
    "freetype-bdf": lambda qt: gui(qt) and qt.bundled("freetype", "system-freetype"),
    "freetype-pcf": lambda qt: gui(qt) and qt.bundled("freetype", "system-freetype"),
    "md4c": lambda qt: gui(qt) and qt.bundled("textmarkdownreader", "system-textmarkdownreader"),
    "pixman": lambda qt: gui(qt) and qt.feature("neon"),
    "opengl-headers": lambda qt: gui(qt) and qt.feature("opengl"),
    "opengl-es2-headers": lambda qt: gui(qt) and qt.feature("opengl"),
    "vulkan-xml-spec": lambda qt: gui(qt) and qt.feature("vulkan"),
    "VulkanMemoryAllocator": lambda qt: gui(qt) and qt.feature("vulkan"),
    "xcb-xinput": lambda qt: "qxcb" in qt.plugins and not qt.feature("system-xcb-xinput"),
    "cocoa-platform-plugin": lambda qt: "qcocoa" in qt.plugins,
    "android-native-style": lambda qt: qt.os == "android",
    "android-gradle-wrapper": lambda qt: qt.os == "android",
    "vera_font": lambda qt: qt.os == "wasm",
    "dejayvu": lambda qt: qt.os == "wasm",
    # Other modules.
    "libdbus-1-headers": lambda qt: "dbus" in qt.modules,
    "psl": lambda qt: "network" in qt.modules,
    "libpsl": lambda qt: "network" in qt.modules,
    "valgrind": lambda qt: "testlib" in qt.modules,
    "cycle": lambda qt: "testlib" in qt.modules,
    "linuxperf": lambda qt: "testlib" in qt.modules,
}

# Credits that a licence asks to be shown in the documentation, in its own words.
CREDITS = {
    "libjpeg": "This software is based in part on the work of the Independent JPEG Group.",
    "freetype": "Portions of this software are copyright (c) {years} The FreeType Project "
                "(www.freetype.org). All rights reserved.",
    "grayraster": "Portions of this software are copyright (c) {years} The FreeType Project "
                  "(www.freetype.org). All rights reserved.",
}


class QtSource:
    """The Qt source that the notices are read from: an unpacked tree (scripts/windows.sh
    unpacks Debian's once and keeps it), or a tarball of one, unpacked once into a
    temporary folder."""

    def __init__(self, path):
        self._unpacked = None
        if os.path.isdir(path):
            self.root = path
            return
        self._unpacked = tempfile.TemporaryDirectory()
        with tarfile.open(path) as tar:
            tar.extractall(self._unpacked.name)
        top = os.listdir(self._unpacked.name)
        if len(top) != 1:
            sys.exit(f"{path}: not a Qt source tarball (one folder at its top)")
        self.root = os.path.join(self._unpacked.name, top[0])

    def read(self, inner):
        with open(os.path.join(self.root, inner), "rb") as f:
            return f.read()

    def attribution_files(self):
        found = glob.glob(os.path.join(self.root, "src", "**", "qt_attribution.json"),
                          recursive=True)
        return sorted(os.path.relpath(p, self.root) for p in found)

    def entries(self):
        """(path of the qt_attribution.json, entry) for every part under src/."""
        for inner in self.attribution_files():
            # Qt's files hold raw line breaks inside strings, which strict JSON refuses.
            data = json.loads(self.read(inner).decode("utf-8"), strict=False)
            for entry in data if isinstance(data, list) else [data]:
                yield inner, entry


def licence_files(entry):
    names = entry.get("LicenseFiles") or []
    if entry.get("LicenseFile"):
        names = [entry["LicenseFile"]] + names
    return names


def copyright_files(entry):
    return [entry["CopyrightFile"]] if entry.get("CopyrightFile") else []


def built_in(qt, source):
    """The parts of the Qt source that the built Qt holds, in the order of their files."""
    parts = []
    for inner, entry in source.entries():
        rule = RULES.get(entry["Id"])
        if rule is None:
            raise SystemExit(f"{inner}: no rule for \"{entry['Id']}\" in {__file__}: "
                             "decide when it is built in")
        if rule(qt):
            parts.append((inner, entry))
    return parts


def deb_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          capture_output=True, text=True, check=True).stdout


def text(data):
    return data.decode("utf-8", errors="replace").replace("\r\n", "\n").strip("\n") + "\n"


def write(path, content):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


RULE_LINE = "-" * 78 + "\n"
# Where the source of the standard buttons' translations goes, beside the notices.
TRANSLATION_SOURCES = "qt-translations"


def read_provenance(path):
    """The entries of the pictures' provenance file, as dicts of field to value; a file that
    is not paragraphs stops the build with its name, line and reason."""
    try:
        return read_paragraph_file(path)
    except ParagraphError as e:
        raise SystemExit(str(e)) from None


def picture_notices(provenance):
    """The section on the page pictures: what each is made from, with its credit and
    licence."""
    entries = read_provenance(provenance)
    sources = {e["Source"]: e for e in entries if "Source" in e}
    out = ["=" * 78 + "\nThe page pictures\n" + "=" * 78 + "\n",
           "The ten page pictures compiled into skyvane.exe are made from photographs and maps\n"
           "of others, taken from Debian 12's packages gcompris-qt-data and stellarium-data.\n"
           "Each source image is named below with its credit and its licence; the licence\n"
           "texts are in the folder LICENSES. The source images, with where each comes from\n"
           "and its licence statement quoted, are in the program's source\n"
           "(assets/pictures/sources).\n\n"]
    for picture in (e for e in entries if "Picture" in e):
        out.append(RULE_LINE + f"{picture['Picture']}\n")
        for name in picture["Sources"].split():
            source = sources[name]
            # An SPDX expression: one licence, or several joined by AND. Lines are broken
            # at spaces only, never inside a name such as NASA/JPL-Caltech.
            texts = ", ".join(f"LICENSES/{i}.txt" for i in source["Licence"].split(" AND "))
            wrap = textwrap.TextWrapper(78, subsequent_indent="      ",
                                        break_on_hyphens=False, break_long_words=False)
            out.append(wrap.fill(f"  {name} ({source['Package'].split()[0]}): "
                                 + " ".join(source["Credit"].split())) + "\n"
                       + wrap.fill(f"    Licence: {source['Licence']} ({texts})") + "\n")
        out.append("\n")
    return "".join(out)


def notices(qt, source, parts, licences_dir, runtime_copyrights, translations, pictures):
    intro = """Third-party software in skyvane.exe
===================================

skyvane.exe is Velbrook Skyvane (MIT licence: LICENSE, and LICENSES/MIT.txt) linked
statically with the following software, and its page pictures are made from images of
others (see "The page pictures" at the end). Their licences and notices follow; the full
licence texts are in the folder LICENSES.

"""
    out = [f"""Qt {qt.version}
{"-" * (3 + len(qt.version))}
This program uses Qt {qt.version} (Qt Core, Qt GUI, Qt Widgets and the plugins it needs),
Copyright (C) The Qt Company Ltd. and other contributors, under the GNU Lesser General
Public License version 3 (LGPL-3.0-only): LICENSES/LGPL-3.0-only.txt, which adds to the
GNU General Public License version 3: LICENSES/GPL-3.0-only.txt. The Qt source used
(Debian's qt6-base source package) and the program's own source, from which skyvane.exe can
be rebuilt and relinked with a modified Qt, are offered beside this program: see
SOURCES.txt.

Qt {qt.version} holds these third-party parts, each under its own licence:

"""]
    credits = []
    for inner, entry in parts:
        folder = os.path.dirname(inner)
        name = entry.get("Name", entry["Id"])
        version = f" {entry['Version']}" if entry.get("Version") else ""
        out.append(RULE_LINE + f"{name}{version}\n")
        for key, label in (("QtUsage", ""), ("Homepage", "Homepage: ")):
            if entry.get(key):
                out.append(label + " ".join(entry[key].split()) + "\n")
        out.append(f"Qt source: {folder}/ (\"{entry['Id']}\")\n")
        licence = entry.get("LicenseId") or entry.get("License") or "see below"
        out.append(f"Licence: {licence}\n")
        if entry.get("Copyright"):
            out.append("\n" + "\n".join(l.strip() for l in entry["Copyright"].splitlines())
                       + "\n")
        for name_file in copyright_files(entry):
            out.append("\n" + text(source.read(os.path.normpath(
                os.path.join(folder, name_file)))))
        files = licence_files(entry)
        if files:
            target = f"qt-{entry['Id']}.txt"
            write(os.path.join(licences_dir, target),
                  "\n\n".join(text(source.read(os.path.normpath(os.path.join(folder, f))))
                              for f in files))
            out.append(f"\nLicence text: LICENSES/{target}\n")
        credit = CREDITS.get(entry["Id"])
        if credit:
            years = re.search(r"\d{4}(-\d{4})?", entry.get("Copyright", ""))
            credit = credit.format(years=years.group(0) if years else "")
            if credit not in credits:
                credits.append(credit)
        out.append("\n")

    out.append("=" * 78 + "\nThe MinGW-w64 runtime and the GCC runtime libraries\n"
               + "=" * 78 + "\n")
    out.append("skyvane.exe is built with MinGW-w64 and GCC from Debian and links their\n"
               "runtime in statically: the MinGW-w64 C runtime start-up code and\n"
               "winpthreads, and GCC's libgcc and libstdc++. GCC's libraries are under the\n"
               "GPL-3.0 with the GCC Runtime Library Exception 3.1, which sets no conditions\n"
               "on a program compiled with GCC.\n\n")
    for package, target in runtime_copyrights:
        src = f"/usr/share/doc/{package}/copyright"
        with open(src, "rb") as f:
            write(os.path.join(licences_dir, target), text(f.read()))
        out.append(f"{package} {deb_version(package)} (Debian): its copyright and licence "
                   f"notices are in LICENSES/{target}\n")

    package, target = translations
    with open(f"/usr/share/doc/{package}/copyright", "rb") as f:
        write(os.path.join(licences_dir, target), text(f.read()))
    out.append("\n" + "=" * 78 + "\nQt's translations of the standard buttons\n" + "=" * 78
               + "\n")
    out.append(f"""skyvane.exe carries the texts of its message boxes' standard buttons (Yes, No,
OK) in the languages Qt translates them into, taken unchanged from Qt's translations
(qttranslations) as Debian's {package} {deb_version(package)} holds them. They are
Copyright (C) The Qt Company Ltd., under the GNU General Public License version 3
(LICENSES/GPL-3.0-only.txt) with The Qt Company GPL Exception 1.0; the package's copyright
file, which holds the exception, is in LICENSES/{target}. Their source, the .ts files
that the build compiles them from (one qtbase_xx.ts a language), is in the folder
{TRANSLATION_SOURCES} beside this file; the program's own source holds the script that
takes these messages from Qt's translations (cmake/qt-button-translations.py). Debian's
qt6-translations source package of that version holds all of Qt's translations.
""")

    out.append("\n" + picture_notices(pictures))
    credits_text = "Credits\n-------\n" + "".join(c + "\n" for c in credits) + "\n"
    return intro + credits_text + "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--qt-prefix", required=True)
    parser.add_argument("--qt-source", required=True)
    parser.add_argument("--pictures", help="the pictures' provenance.txt")
    parser.add_argument("--translation-sources", nargs="+", metavar="TS",
                        help="the .ts files of the standard buttons' translations built in")
    parser.add_argument("--out")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()

    qt = BuiltQt(args.qt_prefix)
    source = QtSource(args.qt_source)
    parts = built_in(qt, source)
    if args.list:
        print("\n".join(entry["Id"] for _, entry in parts))
        return
    if not (args.out and args.pictures and args.translation_sources):
        parser.error("--out, --pictures and --translation-sources, or --list")
    licences_dir = os.path.join(args.out, "LICENSES")
    os.makedirs(licences_dir, exist_ok=True)
    # The source of the translations built in goes with every copy, beside their notice.
    ts_dir = os.path.join(args.out, TRANSLATION_SOURCES)
    os.makedirs(ts_dir, exist_ok=True)
    for ts in args.translation_sources:
        if not re.fullmatch(r"qtbase_\w+\.ts", os.path.basename(ts)):
            parser.error(f"{ts}: not a qtbase_xx.ts file")
        shutil.copyfile(ts, os.path.join(ts_dir, os.path.basename(ts)))
    runtime = [("mingw-w64-common", "mingw-w64-runtime.txt"),
               ("gcc-mingw-w64-base", "gcc-runtime.txt")]
    write(os.path.join(args.out, "THIRD-PARTY-NOTICES.txt"),
          notices(qt, source, parts, licences_dir, runtime,
                  ("qt6-translations-l10n", "qt-translations.txt"), args.pictures))


if __name__ == "__main__":
    sys.exit(main())
