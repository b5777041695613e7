#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Compiles a configured skyvane.rc with the MinGW resource compiler, so the
# Windows resources are known to build even on a Linux machine.
#   check-rc.sh CONFIGURED.rc OUTPUT.o
# Exit 0: compiled; 1: failed; 2: bad usage; 77: no windres here (skip).
# WINDRES may name the compiler to use.

if [ "$#" -ne 2 ]; then
    echo "usage: $0 CONFIGURED.rc OUTPUT.o" >&2
    exit 2
fi
rc=$1
out=$2

windres=${WINDRES:-}
if [ -z "$windres" ]; then
    for candidate in x86_64-w64-mingw32-windres i686-w64-mingw32-windres; do
        if command -v "$candidate" >/dev/null 2>&1; then
            windres=$candidate
            break
        fi
    done
fi
if [ -z "$windres" ]; then
    echo "SKIP: no MinGW windres found (Debian: binutils-mingw-w64-x86-64)"
    exit 77
fi

# An @NAME@ left behind means CMake did not define that variable.
if grep -n '@[A-Za-z_][A-Za-z0-9_]*@' "$rc"; then
    echo "FAIL: $rc still has unconfigured @VARIABLES@ (lines above)" >&2
    exit 1
fi

# windres preprocesses with the MinGW gcc; binutils alone lacks it, and the
# host's cpp does the same job for this header-free script.
set -- -i "$rc" -o "$out"
prefix=${windres%windres}
if ! command -v "${prefix}gcc" >/dev/null 2>&1 && command -v cpp >/dev/null 2>&1; then
    set -- --preprocessor=cpp --preprocessor-arg=-DRC_INVOKED "$@"
fi

if ! "$windres" "$@"; then
    echo "FAIL: $windres could not compile $rc" >&2
    exit 1
fi
echo "OK: $rc compiled to $out"
