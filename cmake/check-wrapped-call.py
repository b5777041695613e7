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

The map shows the references the linker resolved, not a call resolved when the program
runs: GetProcAddress(module, "SYMBOL") (or QLibrary::resolve) takes the DLL's own function,
past the wrapper, and the link knows nothing of it. Such a call needs the name as a string
in the program. So, in the linked program (PROGRAM, a PE file), the name must not appear,
in ASCII or in UTF-16, in any section that is loaded when it runs, but once: in the import
table, as the name of the function imported from DLL, which the wrapper's own call of the
real function makes. (The symbol table and the debug sections of a program that is not
stripped are not loaded, and may name it.)

Usage: check-wrapped-call.py MAP PROGRAM SYMBOL DLL WRAPPER-OBJECT
       (WRAPPER-OBJECT: the wrapper's object file's name, knownfolders_win.cpp.obj, which
       the map gives with its folder, or as the member of an archive:
       objects.a(knownfolders_win.cpp.obj))
"""

import re
import struct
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


def loaded_sections(data):
    """(name, file offset, size, rva) of each section of the PE file that is loaded when it
    runs (not IMAGE_SCN_MEM_DISCARDABLE), and the RVA and size of its import directory."""
    if data[:2] != b"MZ":
        raise ValueError("not a PE file (no MZ header)")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file (no PE signature)")
    count, optional_size = struct.unpack_from("<2xH12xH", data, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + {0x10B: 96, 0x20B: 112}[magic]
    imports = struct.unpack_from("<II", data, directories + 8)
    sections = []
    for i in range(count):
        header = optional + optional_size + 40 * i
        name = data[header:header + 8].rstrip(b"\0").decode(errors="replace")
        rva, raw_size, raw_offset = struct.unpack_from("<4xIII", data, header + 8)
        flags = struct.unpack_from("<I", data, header + 36)[0]
        if not flags & 0x02000000:
            sections.append((name, raw_offset, raw_size, rva))
    return sections, imports, magic


def imported_names(data, sections, imports, magic):
    """{file offset of a name in the import table: (DLL, name)} of the functions imported by
    name."""
    def offset(rva):
        for _, raw_offset, raw_size, start in sections:
            if start <= rva < start + raw_size:
                return raw_offset + rva - start
        raise ValueError(f"RVA {rva:#x} is in no loaded section")

    names = {}
    thunk_size, by_ordinal = (8, 1 << 63) if magic == 0x20B else (4, 1 << 31)
    descriptor = offset(imports[0])
    while True:
        lookup, _, _, name_rva, first = struct.unpack_from("<IIIII", data, descriptor)
        if not name_rva:
            return names
        start = offset(name_rva)
        dll = data[start:data.index(b"\0", start)].decode()
        thunk = offset(lookup or first)
        while True:
            entry = int.from_bytes(data[thunk:thunk + thunk_size], "little")
            if not entry:
                break
            if not entry & by_ordinal:
                start = offset(entry & 0x7FFFFFFF) + 2  # after the hint
                names[start] = (dll, data[start:data.index(b"\0", start)].decode())
            thunk += thunk_size
        descriptor += 20


def program_problems(program, symbol, dll):
    """Where the name of symbol appears in the loaded sections of program but in its import
    from dll."""
    with open(program, "rb") as f:
        data = f.read()
    try:
        sections, imports, magic = loaded_sections(data)
        imported = imported_names(data, sections, imports, magic)
    except (ValueError, KeyError, struct.error) as e:
        return [f"{program} cannot be read as a PE file: {e}"]
    problems = []
    allowed = [start for start, (name_dll, name) in imported.items()
               if name == symbol and name_dll.lower() == dll.lower()]
    if len(allowed) != 1:
        problems.append(f"{program} imports {symbol} from {dll} {len(allowed)} times, "
                        "not once (for the wrapper's call of the real one)")
    for name, raw_offset, raw_size, _ in sections:
        for form, needle in (("ASCII", symbol.encode()), ("UTF-16", symbol.encode("utf-16-le"))):
            for match in re.finditer(re.escape(needle), data[raw_offset:raw_offset + raw_size]):
                if raw_offset + match.start() not in allowed:
                    problems.append(f"{program}: the name {symbol} ({form}) in section {name} "
                                    f"at file offset {raw_offset + match.start():#x}, outside "
                                    f"its import: a call resolved at run time "
                                    f"(GetProcAddress) would pass the wrapper")
    return problems


def main():
    if len(sys.argv) != 6:
        raise SystemExit("usage: check-wrapped-call.py MAP PROGRAM SYMBOL DLL WRAPPER-OBJECT")
    path, program, symbol, dll, wrapper = sys.argv[1:]
    table = cross_references(path)
    problems = program_problems(program, symbol, dll)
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
        print(f"{path}, {program}: --wrap={symbol} does not take every call of {symbol}:",
              file=sys.stderr)
        for problem in problems:
            print(f"  {problem}", file=sys.stderr)
        return 1
    print(f"--wrap={symbol}: every call goes through {wrapper} ({len(callers)} calling "
          f"file{'s' if len(callers) != 1 else ''})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
