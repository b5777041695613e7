#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The Windows build, made on Debian 12 from Debian's own archive:
#   1. installs what is missing (MinGW-w64, Wine, Xvfb, ...),
#   2. builds a small static Qt for 64-bit Windows from Debian's qt6-base source, once, into
#      a cache folder outside the repository, and reuses it afterwards,
#   3. makes the source archives that go with the zip: skyvane-<version>-source.tar.gz (the
#      program at the built commit, git archive) and skyvane-<version>-windows-x64-qt-source.tar
#      (Debian's qt6-base source package, the project's patches to it, the configure
#      options), and SOURCES.txt naming them with their SHA-256,
#   4. cross-builds skyvane.exe with the project's own CMake (preset "windows"),
#      and packs build/windows/skyvane-<version>-windows-x64.zip (the program, the ten body
#      files beside it, the licences, the third-party notices, SOURCES.txt, the source of
#      the buttons' translations) and the installer
#      skyvane-<version>-windows-x64-setup.exe,
#   5. tests them under Wine in Xvfb (tests/e2e/wine_*.py), and that a rebuild from the
#      source archive elsewhere gives the same bytes (scripts/check-reproducible.sh).
# It writes build/windows/SHA256SUMS for the four files handed out and the buildinfo file
# that names the Debian packages they were built with, in their versions
# (skyvane-<version>-windows-x64.buildinfo); the same source, built with the same packages,
# gives the same bytes (see docs/checking-a-download.md).
#
# Usage: scripts/windows.sh [--no-test | --stress N]
#                           [--qt-prefix DIR [--qt-source TARBALL-OR-DIR]]
#                           [--source-archive FILE]
#   --stress N       instead of the tests of step 5: every processor kept busy by stress-ng,
#                    each Wine test module (tests/e2e/wine_*.py) run N times; each failed
#                    run's output is shown, none is run again (scripts/stress-common.sh).
#                    SKYVANE_STRESS_TESTS=REGEX takes only the modules whose names match.
#   --qt-prefix DIR  link with the static Qt for Windows installed in DIR (a modified Qt,
#                    say) instead of building one; --qt-source names its source, for the
#                    notices (default: Debian's qt6-base source). No Qt source archive is
#                    made then: the source of that Qt is its builder's to offer.
#   --source-archive FILE  rebuild a release from its published source archive, unpacked
#                    here: FILE is handed out again as it is, and dates the build; the
#                    buildinfo published beside FILE, if there, is compared with this build's.
# Environment:
#   SKYVANE_WIN_CACHE  where the cross-built Qt is kept
#                      (default: ${XDG_CACHE_HOME:-$HOME/.cache}/skyvane-windows)
#   SKYVANE_JOBS       parallel build jobs (default: the number of processors)
#   SKYVANE_QT_ONLY=1  stop once the cross-built Qt is there
#   SOURCE_DATE_EPOCH  the release's date (default: the commit's, scripts/release-common.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
# shellcheck source=scripts/release-common.sh
. scripts/release-common.sh
caller_source_date=${SOURCE_DATE_EPOCH:-}

usage() {
    echo "usage: $0 [--no-test | --stress N] [--qt-prefix DIR [--qt-source TARBALL-OR-DIR]]" \
        "[--source-archive FILE]" >&2
    exit 2
}
run_test=1
stress_rounds=
given_qt=
given_qt_source=
given_archive=
while [ $# -gt 0 ]; do
    case $1 in
        --no-test) run_test=0 ;;
        --stress) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage; stress_rounds=$2; shift ;;
        --qt-prefix) [ $# -ge 2 ] || usage; given_qt=$(realpath "$2"); shift ;;
        --qt-source) [ $# -ge 2 ] || usage; given_qt_source=$(realpath "$2"); shift ;;
        --source-archive) [ $# -ge 2 ] || usage; given_archive=$(realpath "$2"); shift ;;
        *) usage ;;
    esac
    shift
done
[ -z "$given_qt_source" ] || [ -n "$given_qt" ] || usage
if [ -n "$stress_rounds" ]; then
    [ "$run_test" = 1 ] || { echo "--stress runs the tests that --no-test leaves out" >&2; usage; }
    # shellcheck source=scripts/stress-common.sh
    . scripts/stress-common.sh
    stress_modules=$(stress_wine_modules) # a pattern that selects none ends it before the build
fi
# The release's buildinfo, read before this build's takes its place.
recorded_buildinfo='' recorded_text=''
if [ -n "$given_archive" ]; then
    recorded_buildinfo=$(release_recorded_buildinfo "$given_archive" windows-x64)
    recorded_text=$(cat "$recorded_buildinfo" 2>/dev/null || true)
fi

jobs=${SKYVANE_JOBS:-$(nproc)}
cache=${SKYVANE_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyvane-windows}
mingw=x86_64-w64-mingw32

say() { printf '=== %s\n' "$*"; }

# --- 1. Packages --------------------------------------------------------------------------
packages=(
    cmake ninja-build
    qt6-base-dev qt6-base-dev-tools  # the build machine's moc, rcc and uic (-qt-host-path)
    qt6-translations-l10n qt6-l10n-tools # the buttons' translations, and lconvert to take them
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    dpkg-dev                         # apt-get source unpacks and patches with dpkg-source
    icoutils                         # wrestool: the icon and version resource in the .exe
    nsis                             # makensis: the installer
    git mingw-w64-common gcc-mingw-w64-base  # the source archive; the runtime's notices
    wine wine64 fonts-wine            # wine runs skyvane.exe with wine64 (no 32-bit part)
    xvfb xauth openbox xdotool xclip x11-utils imagemagick python3
    faketime diffoscope-minimal      # the rebuild at another time; where two builds differ
    locales                          # the rebuild in another locale (localedef)
    stress-ng                        # --stress N: load on every processor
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

# The built Qt is the same on every machine that builds it, whoever and wherever: it is
# configured for a fixed prefix (the prefix is compiled into QtCore, so a prefix under the
# builder's home would end up in skyvane.exe) and installed through DESTDIR; the compiler
# writes the work folder's paths as "qt-build" (-ffile-prefix-map); and __DATE__ and the
# like come from SOURCE_DATE_EPOCH, the date of the source package's changelog entry.
qt_fixed_prefix=/skyvane-qt
qt_repro="prefix $qt_fixed_prefix; -ffile-prefix-map=WORK=qt-build; SOURCE_DATE_EPOCH from debian/changelog"

# The cache key covers everything that makes the built Qt what it is.
qt_key=$({
    echo "$qt_deb_version"
    dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix
    printf '%s\n' "${qt_options[@]}" "$qt_repro"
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
    SOURCE_DATE_EPOCH=$(cat "$work/.source-date") cmake --build "$work/build" --parallel "$jobs"
    rm -rf "$qt_prefix" "$work/stage"
    DESTDIR=$work/stage cmake --install "$work/build" >/dev/null
    mv "$work/stage$qt_fixed_prefix" "$qt_prefix"
    # Written last: a build that stopped half-way is not taken for a finished one.
    echo "$qt_deb_version" >"$qt_prefix/.complete"
    rm -rf "$work"
}

# apt-get source needs a deb-src entry for the suite the installed qt6-base came from:
# bookworm, its updates, or its security updates.
add_deb_src() {
    if ! apt-get source --print-uris -qq "qt6-base=$qt_deb_version" 2>/dev/null | grep -q .; then
        say "Adding Debian's bookworm source archive to apt"
        "${sudo[@]}" tee /etc/apt/sources.list.d/skyvane-bookworm-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
        "${sudo[@]}" apt-get update -qq
    fi
}

configure_qt() {
    local work=$1
    rm -rf "$work"
    mkdir -p "$work"
    add_deb_src
    say "Fetching the Qt $qt_deb_version source"
    (cd "$work" && apt-get source -qq "qt6-base=$qt_deb_version" >/dev/null)
    local src
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    for p in "${qt_patches[@]}"; do
        say "Applying $(basename "$p")"
        patch -d "$src" -p1 --forward --batch <"$p"
    done
    dpkg-parsechangelog -l "$src/debian/changelog" -STimestamp >"$work/.source-date"
    say "Configuring Qt (static, for $mingw)"
    mkdir -p "$work/build"
    local map="-ffile-prefix-map=$work=qt-build"
    (cd "$work/build" && SOURCE_DATE_EPOCH=$(cat "$work/.source-date") \
        "$src/configure" -prefix "$qt_fixed_prefix" "${qt_options[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map")
    echo "$repo" >"$work/.configured"
}

if [ -n "$given_qt" ]; then
    [ -f "$given_qt/lib/cmake/Qt6/Qt6Config.cmake" ] ||
        { echo "$given_qt: no Qt 6 is installed there" >&2; exit 1; }
    qt_prefix=$given_qt
    say "Using the Qt in $qt_prefix"
elif [ -f "$qt_prefix/.complete" ]; then
    say "Reusing the cross-built Qt in $qt_prefix"
else
    # One build of a Qt at a time: a second run (from another checkout, say) would start
    # its work folder afresh under the first one's feet. It waits, then reuses that Qt.
    mkdir -p "$cache"
    exec 9>"$cache/qt-$qt_key.lock"
    if ! flock -n 9; then
        say "Another scripts/windows.sh is building this Qt: waiting for it"
        flock 9
    fi
    if [ -f "$qt_prefix/.complete" ]; then
        say "Reusing the cross-built Qt in $qt_prefix"
    else
        start=$SECONDS
        build_qt
        say "Qt built in $((SECONDS - start)) s"
    fi
    exec 9>&-
fi
[ "${SKYVANE_QT_ONLY:-0}" = 1 ] && exit 0

# Downloads Debian's source package $1 at version $2 once, into $cache/$1-source-$2.
fetch_source_package() {
    local folder=$cache/$1-source-$2
    if [ ! -f "$folder/.complete" ]; then
        say "Fetching Debian's $1 $2 source package"
        add_deb_src
        rm -rf "$folder"
        mkdir -p "$folder"
        (cd "$folder" && apt-get source -qq --download-only "$1=$2" >/dev/null)
        touch "$folder/.complete"
    fi
}

# Debian's source package of that Qt, kept in the cache: the Qt source archive is made
# from it, and the notices from the qt_attribution.json files of its orig tarball, which
# is unpacked once, into tree/, for them and for the test of them.
fetch_source_package qt6-base "$qt_deb_version"
qt_source=$cache/qt6-base-source-$qt_deb_version
qt_orig=$(find "$qt_source" -maxdepth 1 -name 'qt6-base_*.orig.tar.*' | head -n1)
qt_tree=$qt_source/tree
if [ ! -d "$qt_tree" ]; then
    say "Unpacking $(basename "$qt_orig")"
    unpacking=$(mktemp -d "$qt_source/tree.XXXXXX")
    tar -xf "$qt_orig" -C "$unpacking" --strip-components=1
    # Put in place whole; where another run was quicker, its tree is the same.
    mv -T "$unpacking" "$qt_tree" 2>/dev/null || rm -rf "$unpacking"
fi

# --- 3. The source archives and SOURCES.txt -----------------------------------------------
build_dir=$repo/build/windows
export SKYVANE_WIN_QT=$qt_prefix
# Debian's Python (python3 above), not another one first on PATH: the notices and the zip are
# made with it, and the buildinfo names it by its package.
cmake --preset windows -DSKYVANE_QT_SOURCE="${given_qt_source:-$qt_tree}" \
    -DSKYVANE_WINDOWS_SOURCES_TXT="$build_dir/SOURCES.txt" -DSKYVANE_PYTHON=/usr/bin/python3 \
    >/dev/null
package=$(cat "$build_dir/package-name.txt") # skyvane-<version>-windows-x64
app_name=${package%-windows-x64}              # skyvane-<version>
app_archive=$build_dir/$app_name-source.tar.gz
qt_archive=$build_dir/$package-qt-source.tar
rm -f "$build_dir"/*-source.tar.gz "$build_dir"/*-qt-source.tar

# The program's own source at the built commit (scripts/release-common.sh); it also sets
# SOURCE_DATE_EPOCH, the date of every file handed out.
release_source_archive "$repo" "$app_name" "$app_archive" "$given_archive"
built=$release_built
app_from=$release_from
if [ -z "$given_archive" ] && release_is_checkout "$repo"; then
    # git archive leaves out what git does not track, even a file that the build compiles.
    untracked=$(LC_ALL=C comm -23 \
        <(python3 "$repo/scripts/windows-compiled-sources.py" "$build_dir" "$repo" |
            LC_ALL=C sort) \
        <(git -C "$repo" ls-files | LC_ALL=C sort))
    if [ -n "$untracked" ]; then
        say "WARNING: the build compiles files that git does not track, which the source" \
            "archive leaves out: ${untracked//$'\n'/ }; add and commit them before" \
            "building a release"
    fi
fi

if [ -z "$given_qt" ]; then
    stage=$(mktemp -d)
    folder=$stage/$package-qt-source
    mkdir -p "$folder/patches" "$folder/translations"
    find "$qt_source" -maxdepth 1 -type f -name 'qt6-base_*' -exec cp {} "$folder" \;
    cp "${qt_patches[@]}" "$folder/patches"
    # The source of the standard buttons' translations that skyvane.exe carries: the .ts
    # files the build compiles them from (app/CMakeLists.txt).
    tr_deb_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
    cmake --build --preset windows --target skyvane_qt_translations_source >/dev/null
    cp "$build_dir"/app/qt-translations/qtbase_*.ts "$folder/translations"
    cp "$repo/cmake/mingw-w64-x86_64.cmake" "$folder"
    dsc=$(basename "$(find "$folder" -maxdepth 1 -name '*.dsc')")
    # As build_qt runs it: WORK is the folder the source package is unpacked in (the
    # build folder is WORK/build), and SOURCE_DATE_EPOCH the time of the newest entry of
    # the source package's debian/changelog.
    printf '%s\n' "SOURCE_DATE_EPOCH=\$(dpkg-parsechangelog -l qt6-base/debian/changelog -STimestamp)" \
        "configure -prefix $qt_fixed_prefix ${qt_options[*]} -- -G Ninja" \
        "    -DCMAKE_TOOLCHAIN_FILE=THIS_FOLDER/mingw-w64-x86_64.cmake" \
        "    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake" \
        "    -DCMAKE_C_FLAGS=-ffile-prefix-map=WORK=qt-build" \
        "    -DCMAKE_CXX_FLAGS=-ffile-prefix-map=WORK=qt-build" \
        "cmake --build . (with the same SOURCE_DATE_EPOCH)" \
        "DESTDIR=STAGE cmake --install .   (Qt is then in STAGE$qt_fixed_prefix)" \
        >"$folder/configure-options.txt"
    cat >"$folder/README.txt" <<README
The source of the Qt $qt_version in skyvane.exe ($package.zip)

- $dsc and the tarballs it names: Debian's qt6-base $qt_deb_version
  source package
- patches/: the project's changes to it, applied after Debian's own
- mingw-w64-x86_64.cmake: the CMake toolchain file for MinGW-w64
- configure-options.txt: the configure command, with all its options
- translations/: the source of the translations of the message boxes' standard buttons
  (Yes, No, OK) that skyvane.exe carries, one qtbase_xx.ts a language, which the build
  compiles into qtbase_xx.qm. They are those messages of Qt's translations as Debian's
  qt6-translations-l10n $tr_deb_version holds them (Debian's qt6-translations source
  package of that version holds all of Qt's), taken by the program's
  cmake/qt-button-translations.py. To change them, edit them, and build the program with
  its CMake cache variable SKYVANE_QT_TRANSLATIONS_DIR set to this translations folder.

Built on Debian 12 with MinGW-w64 (g++-mingw-w64-x86-64-posix) and Debian's own Qt
$qt_version tools for the build machine (qt6-base-dev-tools), from this folder:

    dpkg-source -x $dsc qt6-base
    for p in patches/*.patch; do patch -d qt6-base -p1 <"\$p"; done
    mkdir build && cd build
    ../qt6-base/configure ... (configure-options.txt, with THIS_FOLDER this folder)
    cmake --build . && DESTDIR=STAGE cmake --install .

The Qt is configured for the fixed prefix $qt_fixed_prefix (Qt Core holds its prefix),
installed through DESTDIR into a folder of any name, with the paths of the work folder
written as "qt-build" (-ffile-prefix-map) and SOURCE_DATE_EPOCH the date of the source
package's changelog: so that the same Qt, and the same skyvane.exe, come out on every
machine. configure-options.txt gives the exact commands.

The program's scripts/windows.sh does all of this, and relinks skyvane.exe against a Qt
given with --qt-prefix.
README
    LC_ALL=C tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner --format=gnu \
        --mode=u+rwX,go=rX -C "$stage" -cf "$qt_archive" "$package-qt-source"
    rm -rf "$stage"
fi

sha() { sha256sum "$1" | cut -d' ' -f1; }
# SOURCES.txt is scripts/windows-sources.txt.in filled in: its comments left out, and of
# its lines on Qt those for the Qt used (built here, or given with --qt-prefix).
fill() { sources=${sources//"@$1@"/"$2"}; }
if [ -z "$given_qt" ]; then qt_used=built-qt qt_not=given-qt; else qt_used=given-qt qt_not=built-qt; fi
sources=$(sed -e '/^#/d' -e "/^\[$qt_not\]/d" -e "s/^\[$qt_used\]//" \
    "$repo/scripts/windows-sources.txt.in")
title="The sources of $package.zip"
fill PACKAGE "$package"
fill UNDERLINE "$(printf '%*s' ${#title} '' | tr ' ' '=')"
fill QT_VERSION "$qt_version"
fill APP_ARCHIVE "$(basename "$app_archive")"
fill APP_SHA256 "$(sha "$app_archive")"
fill APP_FROM "$app_from"
if [ -z "$given_qt" ]; then
    fill QT_ARCHIVE "$(basename "$qt_archive")"
    fill QT_SHA256 "$(sha "$qt_archive")"
    fill QT_DEB_VERSION "$qt_deb_version"
fi
if unfilled=$(LC_ALL=C grep -o '@[A-Z0-9_]*@' <<<"$sources"); then
    echo "scripts/windows-sources.txt.in: no value for ${unfilled//$'\n'/ }" >&2
    exit 1
fi
printf '%s\n' "$sources" >"$build_dir/SOURCES.txt"

# --- 4. skyvane.exe, the zip and the installer --------------------------------------------
start=$SECONDS
say "Building skyvane.exe"
cmake --build --preset windows --parallel "$jobs" --target skyvane windows_zip windows_installer
# For the test under Wine only (build/windows/probe, never packed): tests/lookprobe,
# tests/holdfile, and the tests' installer, which has the test option the release
# installer lacks (cmake/SkyvaneWindows.cmake).
if [ "$run_test" = 1 ]; then
    cmake --build --preset windows --parallel "$jobs" --target skyvane_lookprobe \
        skyvane_holdfile windows_test_installer
fi
zip=$build_dir/$package.zip
installer=$build_dir/$package-setup.exe
say "Built $(basename "$zip") and $(basename "$installer") in $((SECONDS - start)) s" \
    "(skyvane.exe: $(stat -c %s "$build_dir/package/$package/skyvane.exe") bytes)"

handed_out=("$zip" "$installer" "$app_archive")
if [ -f "$qt_archive" ]; then handed_out+=("$qt_archive"); else qt_archive=; fi

# The packages the bytes depend on: the build's tools (MinGW-w64's compiler, binutils and
# runtime, NSIS, Qt's tools for this machine, Python), the buttons' translations, the
# runtime's notices, and the Qt (built here from Debian's source of that version, named by
# its cache folder, which says how; or given).
buildinfo=$build_dir/$package.buildinfo
rm -f "$build_dir"/*.buildinfo
items=$(release_build_items "$build_dir/CMakeCache.txt")
mapfile -t items <<<"$items"
items+=(package:nsis-common package:qt6-translations-l10n package:mingw-w64-common
    package:gcc-mingw-w64-base package:dpkg-dev)
if [ -z "$given_qt" ]; then
    qt_used="Debian's qt6-base $qt_deb_version, built as $(basename "$qt_prefix")"
else
    qt_used="given with --qt-prefix (not recorded here)"
fi
# shellcheck disable=SC1091 # the machine's own
origin=$(. /etc/os-release && echo "$ID $VERSION_ID")
version=${app_name#skyvane-}
header="# The Debian packages, in their versions, that built skyvane $version for Windows
# ($package.zip, the installer, the source archives; scripts/windows.sh):
# other versions may give other bytes.
Source: skyvane
Version: $version
Build-Architecture: $(dpkg --print-architecture)
Build-Origin: $origin
Qt: $qt_used"
release_buildinfo "$buildinfo" "$header" "${items[@]}"
if [ -n "$given_archive" ]; then
    release_compare_buildinfo "$recorded_buildinfo" "$recorded_text" "$buildinfo"
fi
handed_out+=("$buildinfo")
release_sums "$build_dir" "${handed_out[@]##*/}"

# --- 5. The tests: reproducible, and under Wine -------------------------------------------
wine_tests() {  # the Wine tests of the modules named by the pattern $1
    (cd tests/e2e && SKYVANE_WINDOWS_ZIP=$zip SKYVANE_WINDOWS_INSTALLER=$installer \
        SKYVANE_SOURCE_DIR=$repo SKYVANE_WIN_QT=$qt_prefix \
        SKYVANE_APP_SOURCE_ARCHIVE=$app_archive SKYVANE_QT_SOURCE_ARCHIVE=$qt_archive \
        SKYVANE_QT_SOURCE_TREE=$qt_tree \
        SKYVANE_BUILT_COMMIT=$built SKYVANE_SCREENSHOT_DIR=$build_dir/screenshots \
        SKYVANE_VERSION=${app_name#skyvane-} WINEPREFIX=${WINEPREFIX:-$cache/wineprefix} \
        PYTHONDONTWRITEBYTECODE=1 python3 -m unittest discover -v -p "$1")
}
if [ -n "$stress_rounds" ]; then
    stress_load_start
    for round in $(seq "$stress_rounds"); do
        say "Round $round of $stress_rounds of the Wine tests, under load"
        for name in $stress_modules; do
            stress_run "$name" wine_tests "$name.py"
        done
    done
    stress_load_stop
    stress_summary
elif [ "$run_test" = 1 ]; then
    # The libraries of the cached Qt hold no path or time of its build, and a second build
    # elsewhere, from the source archive, gives the same bytes.
    if [ -z "$given_qt" ]; then scripts/check-reproducible.sh qt "$qt_prefix"; fi
    given=()
    if [ -n "$given_qt" ]; then given=(--qt-prefix "$given_qt"); fi
    if [ -n "$given_qt_source" ]; then given+=(--qt-source "$given_qt_source"); fi
    SOURCE_DATE_EPOCH=$caller_source_date SKYVANE_WIN_CACHE=$cache \
        scripts/check-reproducible.sh windows "${given[@]}"
    start=$SECONDS
    say "Testing the Windows build under Wine"
    wine_tests 'wine_*.py'
    say "Wine test passed in $((SECONDS - start)) s"
fi
say "Done:"
for f in "${handed_out[@]}"; do
    printf '    %s (%s bytes)\n' "$f" "$(stat -c %s "$f")"
done
