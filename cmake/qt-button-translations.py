#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Keeps of Qt's translations only the messages the program shows, for the Windows program
to carry: each qtbase_xx.qm (or .ts) given is turned into a .ts by lconvert, stripped to
the messages named (a context and the source texts in it), written to the output folder
as qtbase_xx.ts, and compiled from there into qtbase_xx.qm beside it. A language that
translates none of them gets an empty one. The .ts files are the source of what the
program carries: they go into the Qt source archive, and the build takes them back as they
are, or changed, from a folder of them (SKYVANE_QT_TRANSLATIONS_DIR).

Usage: qt-button-translations.py --lconvert PATH --context NAME --source TEXT...
           --out DIR qtbase_xx.qm...
"""

import argparse
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def keep_only(ts, context_name, sources):
    """Removes from the .ts tree every message but those of `sources` in `context_name`;
    returns how many are left."""
    root = ts.getroot()
    left = 0
    for context in root.findall("context"):
        if context.findtext("name") != context_name:
            root.remove(context)
            continue
        for message in context.findall("message"):
            if message.findtext("source") in sources:
                left += 1
            else:
                context.remove(message)
    return left


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--lconvert", required=True)
    parser.add_argument("--context", required=True)
    parser.add_argument("--source", action="append", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("qm", nargs="+", help="qtbase_xx.qm or qtbase_xx.ts")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        whole = os.path.join(tmp, "whole.ts")
        for given in args.qm:
            name = os.path.splitext(os.path.basename(given))[0]
            kept = os.path.join(args.out, name + ".ts")
            subprocess.run([args.lconvert, "-i", given, "-o", whole], check=True)
            ts = ElementTree.parse(whole)
            keep_only(ts, args.context, set(args.source))
            ts.write(kept, encoding="utf-8", xml_declaration=True)
            subprocess.run([args.lconvert, "-i", kept, "-o",
                            os.path.join(args.out, name + ".qm")], check=True)


if __name__ == "__main__":
    sys.exit(main())
