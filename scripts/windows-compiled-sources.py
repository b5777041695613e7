#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Prints the source files of the project that a build compiles, one a line, relative to
the source folder and sorted: the files of the build's compile_commands.json that lie in
the source folder and outside the build folder (files the build generates are left out).

scripts/windows.sh names those of them that git does not track, which the program's source
archive leaves out; the test under Wine checks that the archive holds every one of them.

Usage: windows-compiled-sources.py BUILD_DIR SOURCE_DIR"""

import json
import os
import sys


def compiled_sources(build_dir, source_dir):
    path = os.path.join(build_dir, "compile_commands.json")
    try:
        with open(path, encoding="utf-8") as f:
            commands = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"{path}: cannot read the files the build compiles: {e}")
    build = os.path.realpath(build_dir)
    source = os.path.realpath(source_dir)
    found = set()
    for command in commands:
        file = os.path.realpath(os.path.join(command["directory"], command["file"]))
        if os.path.commonpath([file, build]) == build:
            continue
        if os.path.commonpath([file, source]) == source:
            found.add(os.path.relpath(file, source))
    return sorted(found)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.rsplit("\n\n", 1)[-1])
    print("\n".join(compiled_sources(sys.argv[1], sys.argv[2])))


if __name__ == "__main__":
    main()
