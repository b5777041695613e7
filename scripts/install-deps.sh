#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Installs the Debian 13 or Debian 12 packages that are missing for building and running the
# program ("run"), for building and running every test ("test"), for the benchmarks ("bench",
# bench/run.sh) or for the generators of the committed pictures and icons ("tools").
# Installs nothing that is already there; needs root or sudo only when something is
# missing.
set -euo pipefail

mode=${1:-run}

# shellcheck source=scripts/debian-release.sh
. "$(dirname "$0")/debian-release.sh"
if [ "$mode" = test ] && [ -z "$debian_release" ]; then
    echo "The tests need Debian 13 (trixie) or Debian 12 (bookworm) (/etc/os-release)" >&2
    exit 1
fi

run_packages=(
    cmake g++ make
    qt6-base-dev            # Qt 6 Widgets, QtTest, and the JPEG plugin (libqt6gui6)
    fonts-liberation        # metric-compatible with Arial
    fonts-crosextra-carlito # metric-compatible with Calibri
    qt6-translations-l10n   # Qt's texts (the message boxes' standard buttons) in other languages
)
test_packages=(
    xvfb xauth openbox      # a real X server and window manager for the end-to-end tests
    xdotool xclip x11-utils imagemagick
    weston qt6-wayland      # a Wayland desktop nested in the X server, and Qt's plugin for it
    python3
    fonts-dejavu-core       # a fallback font taller than the text box's, for the even lines
    dbus-daemon at-spi2-core python3-pyatspi # a screen reader's view, through AT-SPI
    binutils-mingw-w64-x86-64 # windres: the Windows resource script must compile
    desktop-file-utils      # desktop-file-validate, for the installed desktop entry
    appstream               # appstreamcli validate, for the AppStream metainfo
    lintian                 # the Debian package's checks
    reuse                   # reuse lint: every file's licence and copyright
    dpkg-dev file           # dpkg-shlibdeps and file, for the Debian package's dependencies
    clang "libclang-rt-$llvm-dev" # libFuzzer, for the body text fuzz target (tests/fuzz)
    "clang-format-$llvm" # the formatter every C++ file is checked against
    git                     # the list of the project's files; the release's source archive
    faketime diffoscope-minimal # a build at another time; where two builds differ
    locales                 # a build in another locale (made from its sources, localedef)
    stress-ng               # load on every processor: scripts/test.sh --stress N
    qt6-image-formats-plugins # Qt's WebP reader: the test that makes the pictures again
)

bench_packages=(
    libjpeg62-turbo-dev     # libjpeg itself, the floor for the picture decoder
    xvfb xauth python3      # the X server the start-up is timed on, and the runner
    valgrind                # callgrind, to see where the time goes
)

tools_packages=(
    qt6-image-formats-plugins # Qt's WebP reader, for the pictures' WebP sources (tools/picturegen)
)

packages=("${run_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")
[ "$mode" = bench ] && packages+=("${bench_packages[@]}")
[ "$mode" = tools ] && packages+=("${tools_packages[@]}")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
        sudo=(sudo)
    else
        echo "These packages are missing and this is not root, with no sudo: ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
