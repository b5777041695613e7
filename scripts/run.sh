#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"

program=build/release/bin/skyvane
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MSG
Built $program, but there is no display to show it on (neither DISPLAY nor
WAYLAND_DISPLAY is set). On a desktop, start it from a terminal of that desktop. On a
machine without one, run it in a virtual X server:
    apt-get install -y xvfb xauth && xvfb-run -a $program
MSG
    exit 1
fi
exec "$program"
