#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The Linux release files, in build/linux/: the Debian package (skyvane_<version>_amd64.deb,
# from an optimised build of the program alone) and the program's source archive
# (skyvane-<version>-source.tar.gz, the same one scripts/windows.sh hands out), with
# SHA256SUMS. The same source gives the same bytes, whoever builds it, wherever and
# whenever (scripts/check-reproducible.sh checks it). Needs what scripts/install-deps.sh
# installs.
#
# Usage: scripts/release.sh [--source-archive FILE]
#   --source-archive FILE  rebuild a release from its published source archive, unpacked
#                          here: FILE is handed out again as it is, and dates the build.
# Environment: SOURCE_DATE_EPOCH  the release's date (default: the commit's, see
#              scripts/release-common.sh); SKYVANE_JOBS  parallel build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
# shellcheck source=scripts/release-common.sh
. scripts/release-common.sh

usage() {
    echo "usage: $0 [--source-archive FILE]" >&2
    exit 2
}
given_archive=
while [ $# -gt 0 ]; do
    case $1 in
        --source-archive) [ $# -ge 2 ] || usage; given_archive=$(realpath "$2"); shift ;;
        *) usage ;;
    esac
    shift
done

out=$repo/build/linux
build=$out/build
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*-source.tar.gz "$out/SHA256SUMS"

cmake --preset release -B "$build" >/dev/null
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
archive=skyvane-$version-source.tar.gz
release_source_archive "$repo" "skyvane-$version" "$out/$archive" "$given_archive"
echo "=== Release build (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
cmake --build "$build" --parallel "${SKYVANE_JOBS:-$(nproc)}"
# CPack dates every file SOURCE_DATE_EPOCH; the package's own members (debian-binary,
# control.tar.gz, data.tar.gz) take the modes of the files it wrote, which follow the umask.
(cd "$build" && umask 0022 && cpack -G DEB -B "$build/cpack" >/dev/null)
deb=$(basename "$(find "$build/cpack" -maxdepth 1 -name '*.deb')")
mv "$build/cpack/$deb" "$out/"
release_sums "$out" "$deb" "$archive"
