# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash

# Sourced by the scripts that cross-build against a target root (scripts/arm.sh,
# scripts/release.sh, bench/run.sh).

# configure_against_root BUILD ROOT CMAKE_ARGUMENT...: configures the build folder BUILD
# (cmake CMAKE_ARGUMENT...) against the target root ROOT, afresh where BUILD was configured
# against another root: its cache holds what it found there (made anew since, or another
# one). The root it was configured against is kept beside the cache.
configure_against_root() {
    local build=$1 root=$2 fresh=()
    shift 2
    [ "$(cat "$build/target-root.txt" 2>/dev/null)" = "$root" ] || fresh=(--fresh)
    cmake "$@" "${fresh[@]}" >/dev/null
    echo "$root" >"$build/target-root.txt"
}
