#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Builds the body text fuzz target with clang and runs it on a working copy of the seed
# corpus, so that the committed seeds never change. Exits 77 (skipped) when clang is not
# installed.
#   run.sh BUILD_DIR RUNS SEED [extra CMake arguments]
# It tries RUNS inputs drawn from the random seed SEED, so that a run that fails fails
# again with the same two numbers (the test suite uses fixed ones). For a longer search,
# SEED 0 draws a fresh seed, which the output names, and RUNS -1 goes on until stopped:
#   tests/fuzz/run.sh build/fuzz -1 0
# FUZZ_SECONDS, when set, ends a run after that many seconds whatever RUNS says.
# CMAKE names the cmake to use (the test passes the one that configured the program).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
runs=$2
seed=$3
shift 3
cmake=${CMAKE:-cmake}

cxx=$(command -v clang++ || true)
if [ -z "$cxx" ]; then
    echo "SKIP: clang++ is not installed (scripts/install-deps.sh test installs it)"
    exit 77
fi

"$cmake" -S "$here/target" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$build.configure.log" 2>&1 \
    || { cat "$build.configure.log"; exit 1; }
"$cmake" --build "$build" -j"$(nproc)"

work=$(mktemp -d "${TMPDIR:-/tmp}/skyvane-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$here"/corpus/* "$work/corpus/"
# A failing input is written next to the build, where it survives this run.
"$build/bodytext_fuzz" -runs="$runs" -seed="$seed" -max_total_time="${FUZZ_SECONDS:-0}" \
    -max_len=4096 -timeout=30 -artifact_prefix="$build/" -print_final_stats=1 "$work/corpus"
