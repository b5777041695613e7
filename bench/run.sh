#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Builds the benchmark drivers in an optimised build of their own (build/bench) and prints
# the table of figures. Benchmarks are not tests: nothing here fails on a number.
# Arguments go to bench/run.py (--quick for a short trial, --markdown FILE to keep the table).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSKYVANE_BENCH=ON -DBUILD_TESTING=OFF \
    -DSKYVANE_WERROR=ON >&2
cmake --build build/bench -j"$(nproc)" >&2
exec python3 bench/run.py build/bench "$@"
