#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Installs what is missing, checks the repository's licence information and that every
# C++ file is formatted, then builds and runs every test: the normal build, with the
# generators of the committed pictures and icons (so that pictures_remade shows the
# committed pictures to be what tools/picturegen makes from the committed sources), and the
# same tests built with AddressSanitizer and UndefinedBehaviorSanitizer. A skipped test fails
# the run: here everything must run. Last, the Linux release files (the Debian package, the
# source archive and the buildinfo, scripts/release.sh) are made twice, the second time from
# the source archive in another folder, clock, umask, locale, time zone and number of build
# jobs, and must be the same bytes.
#
# SKYVANE_TEST_SYSTEM_PACKAGE=ON also installs the Debian package into this machine and
# removes it again (needs root and apt; CI sets it).
#
# scripts/test.sh --stress N [PRESET...] is the stress mode instead: it builds the presets
# (default: "default"), keeps every processor busy with stress-ng and runs each end-to-end
# test (ctest label e2e) N times, in N rounds; it shows the output of every failed run and
# ends with each test's passes of N. No run is repeated after a failure
# (scripts/stress-common.sh).
# SKYVANE_STRESS_TESTS=REGEX takes only the end-to-end tests whose names match (ctest -R);
# a pattern that matches none is a usage error.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --stress ]; then
    if [ $# -lt 2 ] || ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then
        echo "usage: $0 [--stress N [PRESET...]]" >&2
        exit 2
    fi
    rounds=$2
    shift 2
    presets=("${@:-default}")
    scripts/install-deps.sh test
    # shellcheck source=scripts/stress-common.sh
    . scripts/stress-common.sh
    declare -A e2e_tests=()
    for preset in "${presets[@]}"; do
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset" -j"$(nproc)"
        e2e_tests[$preset]=$(ctest --preset "$preset" -N -L e2e -R "${SKYVANE_STRESS_TESTS:-.}" |
            sed -n 's/^ *Test *#[0-9]*: //p')
        # shellcheck disable=SC2086 # one name a line, none with a blank
        stress_selected "the end-to-end tests of the $preset build" ${e2e_tests[$preset]}
    done
    stress_load_start
    for round in $(seq "$rounds"); do
        echo "=== round $round of $rounds"
        for preset in "${presets[@]}"; do
            for test in ${e2e_tests[$preset]}; do
                stress_run "$preset $test" ctest --preset "$preset" -R "^$test\$" \
                    --output-on-failure
            done
        done
    done
    stress_load_stop
    stress_summary
    exit
fi

scripts/install-deps.sh test

echo "=== licence information (reuse lint) ==="
reuse lint

echo "=== formatting (clang-format) ==="
scripts/check-format.sh

for preset in default asan; do
    echo "=== $preset build ==="
    # The generators once, in the normal build: under the sanitizers they would only make
    # the same pictures more slowly.
    tools=OFF
    [ "$preset" = default ] && tools=ON
    cmake --preset "$preset" -DSKYVANE_TOOLS="$tools" \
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
    if [ "$preset" = default ]; then
        # The tool that makes the README's screenshots, run once into a scratch folder, so
        # that a change to the test harness it uses cannot break it unseen.
        echo "=== the README's screenshots and every page, made into a scratch folder ==="
        scratch=$(mktemp -d)
        python3 tools/screenshots.py --out "$scratch" --pages "$scratch/pages" \
            "build/$preset/bin/skyvane" >/dev/null
        rm -rf "$scratch"
    fi
done

echo "=== reproducible release files ==="
scripts/check-reproducible.sh linux
