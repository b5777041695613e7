#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The Windows build, made on Debian 12 from Debian's own archive:
#   1. installs what is missing (MinGW-w64, Wine, Xvfb, ...),
#   2. builds a small static Qt for 64-bit Windows from Debian's qt6-base source, once, into
#      a cache folder outside the repository, and reuses it afterwards,
#   3. cross-builds skyvane.exe with the project's own CMake (preset "windows"),
#      and packs build/windows/skyvane-<version>-windows-x64.zip (the program, the ten body
#      files beside it, the licence) and the installer skyvane-<version>-windows-x64-setup.exe,
#   4. tests both under Wine in Xvfb (tests/e2e/wine_tests.py).
#
# Usage: scripts/windows.sh [--no-test]
# Environment:
#   SKYVANE_WIN_CACHE  where the cross-built Qt is kept
#                      (default: ${XDG_CACHE_HOME:-$HOME/.cache}/skyvane-windows)
#   SKYVANE_JOBS       parallel build jobs (default: the number of processors)
#   SKYVANE_QT_ONLY=1  stop once the cross-built Qt is there
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

run_test=1
for arg in "$@"; do
    case $arg in
        --no-test) run_test=0 ;;
        *) echo "usage: $0 [--no-test]" >&2; exit 2 ;;
    esac
done

jobs=${SKYVANE_JOBS:-$(nproc)}
cache=${SKYVANE_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyvane-windows}
mingw=x86_64-w64-mingw32

say() { printf '=== %s\n' "$*"; }

# --- 1. Packages --------------------------------------------------------------------------
packages=(
    cmake ninja-build
    qt6-base-dev qt6-base-dev-tools  # the build machine's moc, rcc and uic (-qt-host-path)
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    dpkg-dev                         # apt-get source unpacks and patches with dpkg-source
    icoutils                         # wrestool: the icon and version resource in the .exe
    nsis                             # makensis: the installer
    wine wine64 fonts-wine            # wine runs skyvane.exe with wine64 (no 32-bit part)
    xvfb xauth openbox xdotool xclip x11-utils imagemagick python3
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$p")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    say "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- 2. The cross-built Qt ----------------------------------------------------------------
# The same Qt version as the build machine's tools: -qt-host-path uses its moc and rcc.
qt_deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${qt_deb_version%%+*}

# Only what the program uses: Core, Gui, Widgets, the Windows platform plugin and the JPEG
# plugin. Debian's source (+dfsg) lacks the bundled wintab and SQLite, so tablet events and
# SQL are off; OpenGL, D-Bus, networking, printing and the test library are not needed.
qt_options=(
    -release -static -static-runtime
    -xplatform win32-g++
    -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-feature-vulkan
    -no-feature-direct2d -no-feature-tabletevent
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-testlib
    -no-feature-concurrent -no-feature-xml
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion
    -no-freetype -no-fontconfig -no-icu -no-zstd
)
qt_patches=("$repo"/scripts/qt-patches/*.patch)

# The cache key covers everything that makes the built Qt what it is.
qt_key=$({
    echo "$qt_deb_version"
    dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix
    printf '%s\n' "${qt_options[@]}"
    cat "${qt_patches[@]}" "$repo/cmake/mingw-w64-x86_64.cmake"
} | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-mingw-x64-$qt_key

build_qt() {
    local work=$cache/work-$qt_key
    # A build that was stopped goes on where it stopped: the folder's name says it was
    # configured with these options and patches, and .configured from which checkout (the
    # build refers to its toolchain file).
    if [ "$(cat "$work/.configured" 2>/dev/null)" = "$repo" ]; then
        say "Resuming the Qt build in $work"
    else
        configure_qt "$work"
    fi
    say "Building Qt with $jobs jobs (about half an hour on two idle cores)"
    cmake --build "$work/build" --parallel "$jobs"
    rm -rf "$qt_prefix"
    cmake --install "$work/build" >/dev/null
    # Written last: a build that stopped half-way is not taken for a finished one.
    echo "$qt_deb_version" >"$qt_prefix/.complete"
    rm -rf "$work"
}

configure_qt() {
    local work=$1
    rm -rf "$work"
    mkdir -p "$work"
    # apt-get source needs a deb-src entry for bookworm.
    if ! apt-get source --print-uris -qq "qt6-base=$qt_deb_version" 2>/dev/null | grep -q .; then
        say "Adding Debian's bookworm source archive to apt"
        "${sudo[@]}" tee /etc/apt/sources.list.d/skyvane-bookworm-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
        "${sudo[@]}" apt-get update -qq
    fi
    say "Fetching the Qt $qt_deb_version source"
    (cd "$work" && apt-get source -qq "qt6-base=$qt_deb_version" >/dev/null)
    local src
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    for p in "${qt_patches[@]}"; do
        say "Applying $(basename "$p")"
        patch -d "$src" -p1 --forward --batch <"$p"
    done
    say "Configuring Qt (static, for $mingw)"
    mkdir -p "$work/build"
    (cd "$work/build" && "$src/configure" -prefix "$qt_prefix" "${qt_options[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    echo "$repo" >"$work/.configured"
}

if [ -f "$qt_prefix/.complete" ]; then
    say "Reusing the cross-built Qt in $qt_prefix"
else
    start=$SECONDS
    build_qt
    say "Qt built in $((SECONDS - start)) s"
fi
[ "${SKYVANE_QT_ONLY:-0}" = 1 ] && exit 0

# --- 3. skyvane.exe and the zip -----------------------------------------------------------
export SKYVANE_WIN_QT=$qt_prefix
start=$SECONDS
say "Building skyvane.exe"
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$jobs" --target skyvane windows_zip windows_installer
# For the test under Wine only (build/windows/probe, never packed): tests/lookprobe.
cmake --build --preset windows --parallel "$jobs" --target skyvane_lookprobe skyvane_holdfile
build_dir=$repo/build/windows
zip=$(find "$build_dir" -maxdepth 1 -name 'skyvane-*-windows-x64.zip' | head -n1)
installer=${zip%.zip}-setup.exe
say "Built $(basename "$zip") and $(basename "$installer") in $((SECONDS - start)) s" \
    "(skyvane.exe: $(stat -c %s "$build_dir/package/$(basename "$zip" .zip)/skyvane.exe") bytes)"

# --- 4. The test under Wine ---------------------------------------------------------------
if [ "$run_test" = 1 ]; then
    start=$SECONDS
    say "Testing the Windows build under Wine"
    (cd tests/e2e && SKYVANE_WINDOWS_ZIP=$zip SKYVANE_WINDOWS_INSTALLER=$installer SKYVANE_SOURCE_DIR=$repo \
        SKYVANE_SCREENSHOT_DIR=$build_dir/screenshots WINEPREFIX=$cache/wineprefix \
        PYTHONDONTWRITEBYTECODE=1 python3 -m unittest -v wine_tests)
    say "Wine test passed in $((SECONDS - start)) s"
fi
say "Done: $zip"
