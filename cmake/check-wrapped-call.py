#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

"""Checks that the linker's --wrap=SYMBOL took every call of SYMBOL in a linked program.

--wrap sends to __wrap_SYMBOL the references to SYMBOL itself, and nothing else: a call
through the import pointer __imp_SYMBOL, which a declaration with dllimport makes, goes
straight to the DLL, past the wrapper, and the link succeeds all the same. So, from the
cross reference table of the link's map (ld -Map=FILE --cref, run in the C locale, whose
heading it looks for), where the first file named for a symbol is the one that defines it
and the others refer to it:

- no file refers to __imp_SYMBOL (the import library's own stub, which defines it, is the
  only one that may use it);
- no file but the wrapper's refers to SYMBOL (the wrapper calls the real one, through
  __real_SYMBOL);
- the wrapper's file defines __wrap_SYMBOL, and some other file calls it: otherwise the
  wrapper takes no call at all, and what it is there for no longer happens.

Usage: check-wrapped-call.py MAP SYMBOL WRAPPER-OBJECT   (WRAPPER-OBJECT: the wrapper's
       object file's name, knownfolders_win.cpp.obj, which the map gives with its folder,
       or as the member of an archive: objects.a(knownfolders_win.cpp.obj))
"""

import re
import sys


def cross_references(path):
    """{symbol: [defining file, referring files...]} from the map's cross reference table."""
    table = {}
    symbol = None
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = iter(f)
        for line in lines:
            if line.startswith("Cross Reference Table"):
                break
        else:
            raise SystemExit(f"{path}: no cross reference table (link with --cref, in the C "
                             "locale: the heading is looked for in English)")
        for line in lines:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("Symbol "):
                continue
            if not line[0].isspace():
                # A symbol, its defining file after it (on the next line for a long name).
                symbol, _, rest = line.partition(" ")
                table[symbol] = [rest.strip()] if rest.strip() else []
            elif symbol is not None:
                table[symbol].append(line.strip())
    return table


def is_file(name, wanted):
    """Whether the map's file name `name` is the object file `wanted`, by itself or in an
    archive."""
    return re.search(r"(^|[/(])" + re.escape(wanted) + r"\)?$", name) is not None


def main():
    if len(sys.argv) != 4:
        raise SystemExit("usage: check-wrapped-call.py MAP SYMBOL WRAPPER-OBJECT")
    path, symbol, wrapper = sys.argv[1:]
    table = cross_references(path)
    problems = []
    imported = table.get("__imp_" + symbol, [])[1:]
    for name in imported:
        problems.append(f"{name} calls {symbol} through __imp_{symbol}, past the wrapper "
                        f"(a declaration with dllimport?)")
    if symbol not in table:
        problems.append(f"{symbol} is not in the link at all")
    for name in table.get(symbol, [])[1:]:
        if not is_file(name, wrapper):
            problems.append(f"{name} refers to {symbol} itself, not to __wrap_{symbol}")
    wrap = table.get("__wrap_" + symbol, [])
    callers = sorted({name for name in wrap[1:] if not is_file(name, wrapper)})
    if not wrap or not is_file(wrap[0], wrapper):
        problems.append(f"__wrap_{symbol} is not defined by {wrapper}")
    elif not callers:
        problems.append(f"nothing calls __wrap_{symbol}: the wrapper takes no call")
    if problems:
        print(f"{path}: --wrap={symbol} does not take every call of {symbol}:", file=sys.stderr)
        for problem in problems:
            print(f"  {problem}", file=sys.stderr)
        return 1
    print(f"--wrap={symbol}: every call goes through {wrapper} ({len(callers)} calling "
          f"file{'s' if len(callers) != 1 else ''})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
