#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The Linux release files, in build/linux/: the Debian package
# (skyvane_<version>+deb13_amd64.deb, or +deb12, from an optimised build of the program
# alone) and the program's source archive (skyvane-<version>-source.tar.gz, the same one
# scripts/windows.sh hands out), with a buildinfo file naming the Debian packages they were
# built with, in their versions (skyvane-<version>-debian13-amd64.buildinfo, or debian12),
# and SHA256SUMS. The same source, built with the same packages, gives the same bytes,
# whoever builds it, wherever and whenever (scripts/check-reproducible.sh checks it). Needs
# what scripts/install-deps.sh installs.
# With --arch, the same for an ARM architecture, cross-built against the target root that
# scripts/arm.sh makes (SKYVANE_SYSROOT), in build/linux-ARCH/; its buildinfo also names
# the root's packages.
#
# Usage: scripts/release.sh [--arch arm64|armhf] [--source-archive FILE]
#   --arch ARCH            the Debian architecture to build for (default: this machine's)
#   --source-archive FILE  rebuild a release from its published source archive, unpacked
#                          here: FILE is handed out again as it is, and dates the build; the
#                          buildinfo published beside FILE, if there, is compared with this
#                          build's.
# Environment: SOURCE_DATE_EPOCH  the release's date (default: the commit's, see
#              scripts/release-common.sh); SKYVANE_JOBS  parallel build jobs;
#              SKYVANE_SYSROOT  the target root, with --arch.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
# shellcheck source=scripts/release-common.sh
. scripts/release-common.sh
# The package is made for the Debian release this machine runs (a cross build's target root
# is of the same release): its version and the buildinfo's name say which.
# shellcheck source=scripts/debian-release.sh
. scripts/debian-release.sh
[ -n "$debian_number" ] ||
    { echo "$0: makes the Debian package on Debian 13 or Debian 12" >&2; exit 1; }

usage() {
    echo "usage: $0 [--arch arm64|armhf] [--source-archive FILE]" >&2
    exit 2
}
given_archive=
arch=$(dpkg --print-architecture)
cross=()
while [ $# -gt 0 ]; do
    case $1 in
        --arch) [ $# -ge 2 ] || usage; arch=$2; shift ;;
        --source-archive) [ $# -ge 2 ] || usage; given_archive=$(realpath "$2"); shift ;;
        *) usage ;;
    esac
    shift
done
out=$repo/build/linux
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
    case $arch in arm64 | armhf) ;; *) usage ;; esac
    # Not set, it would name this machine's own root, whose dpkg database is there too.
    [ -n "${SKYVANE_SYSROOT:-}" ] && [ -f "$SKYVANE_SYSROOT/var/lib/dpkg/status" ] || {
        echo "SKYVANE_SYSROOT: no $arch root there ('${SKYVANE_SYSROOT:-}'; scripts/arm.sh" \
            "makes it, and --root prints where)" >&2
        exit 1
    }
    cross=(--toolchain "$repo/cmake/debian-cross.cmake" -DSKYVANE_TARGET_ARCH="$arch"
        -DSKYVANE_SYSROOT="$SKYVANE_SYSROOT")
    out=$repo/build/linux-$arch
fi

# The release's buildinfo, read before this build's takes its place (FILE may lie in
# build/linux/ itself).
recorded_buildinfo='' recorded_text=''
if [ -n "$given_archive" ]; then
    recorded_buildinfo=$(release_recorded_buildinfo "$given_archive" \
        "debian$debian_number-$arch")
    recorded_text=$(cat "$recorded_buildinfo" 2>/dev/null || true)
fi

build=$out/build
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*-source.tar.gz "$out"/*.buildinfo "$out/SHA256SUMS"

if [ ${#cross[@]} -gt 0 ]; then
    # shellcheck source=scripts/target-root.sh
    . scripts/target-root.sh
    configure_against_root "$build" "$SKYVANE_SYSROOT" --preset release -B "$build" "${cross[@]}"
else
    cmake --preset release -B "$build" >/dev/null
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
archive=skyvane-$version-source.tar.gz
release_source_archive "$repo" "skyvane-$version" "$out/$archive" "$given_archive"
echo "=== Release build (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
cmake --build "$build" --parallel "${SKYVANE_JOBS:-$(nproc)}"
# CPack dates every file SOURCE_DATE_EPOCH; the package's own members (debian-binary,
# control.tar.gz, data.tar.gz) take the modes of the files it wrote, which follow the umask.
(cd "$build" && umask 0022 && cpack -G DEB -B "$build/cpack" >/dev/null)
deb=$(basename "$(find "$build/cpack" -maxdepth 1 -name '*.deb')")
[ "$deb" = "skyvane_$version+deb${debian_number}_$arch.deb" ] ||
    { echo "$deb: not the package for Debian $debian_number on $arch" >&2; exit 1; }
mv "$build/cpack/$deb" "$out/"

# The packages the bytes depend on: the build's tools, the packaging tools, Qt's headers,
# and the libraries the program is linked with, whose packages give the package's
# dependencies (dpkg-shlibdeps) and their versions.
buildinfo=skyvane-$version-debian$debian_number-$arch.buildinfo
items=$(release_build_items "$build/CMakeCache.txt")
mapfile -t items <<<"$items"
items+=(dpkg-shlibdeps file)
# shellcheck disable=SC1091 # the machine's own
origin=$(. /etc/os-release && echo "$ID $VERSION_ID")
header="# The Debian packages, in their versions, that built skyvane $version for Linux
# ($deb, $archive; scripts/release.sh): other versions may give other bytes.
Source: skyvane
Version: $version
Build-Architecture: $(dpkg --print-architecture)
Build-Origin: $origin"
if [ ${#cross[@]} = 0 ]; then
    qt_cmake=$(LC_ALL=C sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
    items+=(objdump "$qt_cmake/Qt6Config.cmake")
    program=$build/bin/skyvane
    for lib in $(LC_ALL=C objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
        items+=("$(LC_ALL=C ldd "$program" | awk -v lib="$lib" '$1 == lib { print $3 }')")
    done
    release_buildinfo "$out/$buildinfo" "$header" "${items[@]}"
else
    # The target's Qt, libraries and headers are the root's: all of its packages are named,
    # after this machine's.
    items+=("$(dpkg-architecture -a "$arch" -q DEB_HOST_GNU_TYPE 2>/dev/null)-objdump")
    header+=$'\n'"Host-Architecture: $arch"
    release_buildinfo "$out/$buildinfo" "$header" "${items[@]}"
    {
        echo "Target-Root-Packages:"
        LC_ALL=C dpkg-query --admindir="$SKYVANE_SYSROOT/var/lib/dpkg" -W \
            -f='${binary:Package} (= ${Version})\n' | LC_ALL=C sort -u |
            sed -e 's/^/ /' -e '$!s/$/,/'
    } >>"$out/$buildinfo"
fi
if [ -n "$given_archive" ]; then
    release_compare_buildinfo "$recorded_buildinfo" "$recorded_text" "$out/$buildinfo"
fi
release_sums "$out" "$deb" "$archive" "$buildinfo"
