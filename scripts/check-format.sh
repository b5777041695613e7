#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Fails, naming the files, when a C++ file of the project is not as the release's own
# clang-format (Debian 13's clang-format 19, Debian 12's clang-format 14, with the
# checked-in .clang-format) would write it. The code is held to both: .clang-format sets
# what the two versions would otherwise write differently, and CI checks on both releases.
# To format: clang-format-19 -i FILE... (or clang-format-14; each leaves the other's output)
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=scripts/debian-release.sh
. scripts/debian-release.sh
[ -n "$llvm" ] || { echo "The formatting check needs Debian 13 or Debian 12" >&2; exit 1; }
formatter=clang-format-$llvm
if ! command -v "$formatter" >/dev/null; then
    echo "$formatter is missing: scripts/install-deps.sh test installs it" >&2
    exit 1
fi

if [ -d .git ] || [ -f .git ]; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp')
else
    mapfile -d '' files < <(find app screens tests tools bench -type f \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0)
fi

# One run over all files; each violation is reported as "FILE:LINE:COL: error: ...".
if ! report=$("$formatter" --dry-run --Werror "${files[@]}" 2>&1); then
    mapfile -t unformatted < <(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" \
        | cut -d: -f1 | sort -u)
    [ ${#unformatted[@]} -ne 0 ] || { echo "$report" >&2; exit 1; }
    echo "Not formatted as $formatter would format them:" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Format them with: $formatter -i ${unformatted[*]}" >&2
    exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
