#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Builds the benchmark drivers in an optimised build of their own (build/bench) and prints
# the table of figures. Benchmarks are not tests: nothing here fails on a number.
# Arguments go to bench/run.py (--quick for a short trial, --markdown FILE to keep the table).
#
# With --arch arm64 first, the drivers are cross-built for arm64, for the Debian release
# this machine runs (in build/bench-arm64, against the target root that scripts/arm.sh
# makes), and run on this machine under qemu-user: the same drivers and floors, built for
# arm64 in the same build, so that every ratio compares arm64 code with arm64 code. Absolute
# times under emulation say nothing about an ARM machine; the ratios do.
set -euo pipefail
cd "$(dirname "$0")/.."

arch=
if [ "${1:-}" = --arch ]; then
    arch=${2:-}
    shift 2 || true
    [ "$arch" = arm64 ] || { echo "usage: $0 [--arch arm64] [bench/run.py options]" >&2; exit 2; }
fi

scripts/install-deps.sh bench
if [ -z "$arch" ]; then
    cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSKYVANE_BENCH=ON -DBUILD_TESTING=OFF \
        -DSKYVANE_WERROR=ON >&2
    cmake --build build/bench -j"$(nproc)" >&2
    exec python3 bench/run.py build/bench "$@"
fi

# The target root (made once, then reused) holds the target's Qt and libjpeg; its folder is
# all that arm.sh prints on standard output. It also sees to binfmt_misc, through which the
# drivers, and the target's own cat that the body text floor starts, run under qemu-user.
# arm.sh runs as root.
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
root=$("${sudo[@]}" scripts/arm.sh "$arch" --root)
# shellcheck source=scripts/target-root.sh
. scripts/target-root.sh
configure_against_root "build/bench-$arch" "$root" -S . -B "build/bench-$arch" \
    --toolchain "$PWD/cmake/debian-cross.cmake" -DSKYVANE_TARGET_ARCH="$arch" \
    -DSKYVANE_SYSROOT="$root" -DCMAKE_BUILD_TYPE=Release -DSKYVANE_BENCH=ON \
    -DBUILD_TESTING=OFF -DSKYVANE_WERROR=ON
cmake --build "build/bench-$arch" -j"$(nproc)" >&2
exec python3 bench/run.py "build/bench-$arch" --target-root "$root" "$@"
