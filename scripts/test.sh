#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Installs what is missing, checks the repository's licence information and that every
# C++ file is formatted, then builds and runs every test: the normal build, and the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer. A skipped test fails
# the run: here everything must run. Last, the Linux release files (the Debian package, the
# source archive and the buildinfo, scripts/release.sh) are made twice, the second time from
# the source archive in another folder, clock, umask, locale, time zone and number of build
# jobs, and must be the same bytes.
#
# SKYVANE_TEST_SYSTEM_PACKAGE=ON also installs the Debian package into this machine and
# removes it again (needs root and apt; CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

echo "=== licence information (reuse lint) ==="
reuse lint

echo "=== formatting (clang-format 14) ==="
scripts/check-format.sh

for preset in default asan; do
    echo "=== $preset build ==="
    cmake --preset "$preset" \
        -DSKYVANE_TEST_SYSTEM_PACKAGE="${SKYVANE_TEST_SYSTEM_PACKAGE:-OFF}" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
    log=build/$preset/Testing/ctest-output.txt
    mkdir -p "$(dirname "$log")"
    ctest --preset "$preset" | tee "$log"
    if grep -q "^The following tests did not run:" "$log"; then
        echo "Tests were skipped in the $preset build (every test's output is in" \
            "build/$preset/Testing/Temporary/LastTest.log); the reasons:" >&2
        grep -h "^SKIP" "build/$preset/Testing/Temporary/LastTest.log" >&2 || true
        exit 1
    fi
done

echo "=== reproducible release files ==="
scripts/check-reproducible.sh linux
