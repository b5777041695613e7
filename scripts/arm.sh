#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The ARM builds, on arm64 and armhf, for the Debian release this amd64 machine runs
# (Debian 13 or 12; Raspberry Pi OS's 64-bit edition has Debian's own arm64 packages), made
# from Debian's archive alone. The machine's own packages are left as they are: the target's
# libraries come into a root of their own, never into this machine's dpkg.
#   1. installs what is missing (the cross compiler, qemu-user-static, mmdebstrap, ...),
#   2. makes a root of the target system from Debian's archive (mmdebstrap, extracted, not
#      installed), once, into a cache folder outside the repository, and reuses it
#      afterwards: its Qt with headers, C++ library, fonts and Qt's Wayland plugin and
#      translations. Its dpkg database, which the extraction leaves empty, is written from
#      the packages, for dpkg-shlibdeps and the buildinfo,
#   3. cross-builds the program and its tests (preset arm64 or armhf) and runs them under
#      qemu-user: every QtTest suite, and on arm64 every end-to-end test that drives the
#      program's windows; on armhf the QtTest suites and one path through the program
#      installed into a prefix (start, a page with its text, Back, File > Exit, Yes),
#   4. makes the release files (scripts/release.sh --arch ARCH, in build/linux-ARCH/): the
#      Debian package skyvane_<version>_ARCH.deb, its buildinfo, SHA256SUMS, and checks that
#      a rebuild elsewhere gives the same bytes (scripts/check-reproducible.sh); the
#      package passes lintian,
#   5. installs that package with apt into a fresh root of the release and architecture
#      made from the archive, and starts the installed program there (tests/e2e/arm_root.py);
#      on armhf, shows that an ARMv6 processor is refused (tests/e2e/arm_v6.py).
# The target's programs run through the kernel's binfmt_misc and qemu-user-static, as on
# the ARM machine itself: binfmt_misc is mounted here where it is not.
#
# It runs as root (sudo scripts/arm.sh ...): mmdebstrap makes the roots as root, where their
# files belong to root and not to another user's subordinate ids, and binfmt_misc may need
# mounting.
#
# Usage: scripts/arm.sh arm64|armhf [--no-test | --package-only | --stress N | --root]
#   --no-test   steps 1, 2 and 4 only, without the rebuild check
#   --package-only  all but step 3: the package, checked, installed and started
#   --root      steps 1 and 2 only, then prints the target root's folder (bench/run.sh)
#   --stress N  instead of steps 3 to 5: the end-to-end tests of step 3, N times each, with
#               every processor kept busy by stress-ng (scripts/stress-common.sh);
#               SKYVANE_STRESS_TESTS=REGEX takes only the tests whose names match.
# Environment:
#   SKYVANE_ARM_CACHE  where the target roots are kept (default: /var/cache/skyvane-arm,
#                      where every user can read them: a test starts the program as another
#                      user, whose qemu-user reads the target's libraries from the root)
#   SKYVANE_JOBS       parallel build jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

usage() {
    echo "usage: $0 arm64|armhf [--no-test | --package-only | --stress N | --root]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
arch=$1
shift
case $arch in
    arm64) triplet=aarch64-linux-gnu qemu=aarch64 ;;
    armhf) triplet=arm-linux-gnueabihf qemu=arm ;;
    *) usage ;;
esac
run_test=1
suites=1
stress_rounds=
root_only=0
while [ $# -gt 0 ]; do
    case $1 in
        --no-test) run_test=0 ;;
        --package-only) suites=0 ;;
        --root) root_only=1 ;;
        --stress) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage; stress_rounds=$2; shift ;;
        *) usage ;;
    esac
    shift
done
# With --root, what the steps say goes to standard error: standard output is the folder.
exec 3>&1
[ "$root_only" = 0 ] || exec 1>&2
[ -z "$stress_rounds" ] || [ "$run_test" = 1 ] ||
    { echo "$0: --stress runs tests, --no-test none: choose one" >&2; exit 2; }
[ "$suites" = 1 ] || { [ "$run_test" = 1 ] && [ -z "$stress_rounds" ]; } ||
    { echo "$0: --package-only leaves out the suites that the others run: choose one" >&2
      exit 2; }
if [ "$(id -u)" -ne 0 ]; then
    echo "$0 makes the target's root with mmdebstrap and sees to binfmt_misc: run it as" \
        "root (sudo $0 $arch ...)" >&2
    exit 2
fi
# Its build folders belong to root; the checkout's build folder, where the user's own builds
# go too, stays the user's who ran sudo (seen: scripts/windows.sh after this could not write
# build/windows).
if [ -n "${SUDO_UID:-}" ] && [ ! -d build ]; then
    install -d -o "$SUDO_UID" -g "${SUDO_GID:-$SUDO_UID}" build
fi

jobs=${SKYVANE_JOBS:-$(nproc)}
cache=${SKYVANE_ARM_CACHE:-/var/cache/skyvane-arm}
say() { printf '=== %s\n' "$*"; }

# --- 1. Packages --------------------------------------------------------------------------
scripts/install-deps.sh test
packages=(
    "g++-$triplet"          # the cross compiler, with the target's C library headers
    mmdebstrap              # the target root, from Debian's archive
    qemu-user-static binfmt-support # the target's programs run here, as on the target
    arch-test               # mmdebstrap's check that they do
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    say "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The kernel hands the target's programs to qemu-user-static once binfmt_misc is mounted
# (a desktop's systemd mounts it; a container or a fresh server may not have) and the
# interpreter is enabled.
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
    say "Mounting binfmt_misc"
    mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if ! grep -qx enabled "$binfmt/qemu-$qemu" 2>/dev/null; then
    say "Enabling qemu-$qemu in binfmt_misc"
    if [ -e "$binfmt/qemu-$qemu" ]; then
        echo 1 >"$binfmt/qemu-$qemu"
    elif [ -f "/usr/share/binfmts/qemu-$qemu" ]; then
        update-binfmts --enable "qemu-$qemu" # Debian 12: binfmt-support's entry
    else
        # Debian 13's qemu-user-binfmt leaves the entry to systemd-binfmt, which a container
        # or a machine without systemd does not run; its line is what the kernel reads.
        cat "/usr/lib/binfmt.d/qemu-$qemu.conf" >"$binfmt/register"
    fi
fi

# --- 2. The target root -------------------------------------------------------------------
# What the build and its tests need of the target: Qt's libraries, headers and CMake files,
# its test library, the X11 and Wayland platform plugins, Qt's translations, and the fonts
# the tests look for (scripts/install-deps.sh lists the same for this machine).
root_packages=(
    qt6-base-dev libqt6test6 qt6-wayland qt6-translations-l10n
    fonts-liberation fonts-crosextra-carlito fonts-dejavu-core
    libjpeg62-turbo-dev     # the benchmarks' floor for the picture decoder (bench/run.sh)
    coreutils               # the benchmarks' cat, emulated like the reader it is compared with
    base-files              # /etc/os-release: the release the package is made for
)
# The target runs the Debian release that this machine runs: the build takes this machine's
# moc, rcc and uic, which must be the target's Qt version.
# shellcheck source=scripts/debian-release.sh
. scripts/debian-release.sh
[ -n "$debian_release" ] ||
    { echo "$0: builds on Debian 13 or Debian 12 for the same release" >&2; exit 1; }
mapfile -t mirrors < <(debian_mirrors "$debian_release")
# The key covers what goes into the root and how it is made. A root older than a week is
# made again, with the archive's updates since; others of the release and
# architecture are removed then.
root_key=$({
    echo "$arch"
    printf '%s\n' "${root_packages[@]}" "${mirrors[@]}"
    sed -n -e '/^write_dpkg_database()/,/^}/p' -e '/^make_root()/,/^}/p' "$0"
} | sha256sum | cut -c1-12)
sysroot=$cache/root-$debian_release-$arch-$root_key

# write_dpkg_database ROOT DEBS: the dpkg database of ROOT as if the packages in the folder
# DEBS were installed: their control fields (status), file lists, and the shared library
# information (symbols, shlibs) that dpkg-shlibdeps reads.
write_dpkg_database() {
    local root=$1 debs=$2 deb name file info=$1/var/lib/dpkg/info control
    mkdir -p "$info"
    : >"$root/var/lib/dpkg/status"
    control=$(mktemp -d)
    for deb in "$debs"/*.deb; do
        rm -rf "${control:?}"/*
        dpkg-deb -e "$deb" "$control"
        # The files of each package are named by the package alone: a database without
        # info/format is one of a single architecture, which the root is.
        name=$(sed -n 's/^Package: //p' "$control/control")
        {
            sed '/^Package: /a Status: install ok installed' "$control/control"
            echo
        } >>"$root/var/lib/dpkg/status"
        dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's,^\./,/,' -e 's,/$,,' \
            -e 's,^$,/.,' >"$info/$name.list"
        for file in symbols shlibs; do
            if [ -f "$control/$file" ]; then cp "$control/$file" "$info/$name.$file"; fi
        done
    done
    rm -rf "$control"
}

make_root() {
    local work=$cache/work-$arch-$root_key
    rm -rf "$work"
    mkdir -p "$work/debs"
    say "Making the $arch root from Debian's archive: ${root_packages[*]}"
    # --variant=extract: the packages and what they depend on, unpacked, nothing run. The
    # packages are kept, for the dpkg database.
    local include
    include=$(IFS=,; echo "${root_packages[*]}")
    # The hook's words are split on blanks: the folder is named through the environment.
    SKYVANE_DEBS=$work/debs mmdebstrap --quiet --variant=extract --architectures="$arch" \
        --include="$include" \
        --extract-hook='cp "$1"/var/cache/apt/archives/*.deb "$SKYVANE_DEBS"/' \
        "$debian_release" "$work/root" "${mirrors[@]}"
    write_dpkg_database "$work/root" "$work/debs"
    mv "$work/root" "$sysroot"
    rm -rf "$work"
}

# fresh: the root is made and not older than a week.
fresh() { [ -n "$(find "$sysroot/.complete" -mtime -7 2>/dev/null)" ]; }
# Only root may write there: no one else can plant a link in place of the lock or a root,
# nor a root of their own.
mkdir -p "$cache"
[ "$(stat -L -c %u "$cache")" = 0 ] ||
    { echo "$0: $cache belongs to another user than root: choose another folder" \
        "(SKYVANE_ARM_CACHE), or give it to root" >&2; exit 1; }
chmod 755 "$cache"
if ! fresh; then
    exec 9>"$cache/root-$debian_release-$arch.lock"
    flock 9
    if ! fresh; then
        start=$SECONDS
        rm -rf "$cache/root-$debian_release-$arch-"*
        make_root
        touch "$sysroot/.complete"
        say "The $arch root made in $((SECONDS - start)) s"
    fi
    exec 9>&-
fi
say "The $arch root: $sysroot"
# The build machine's moc, rcc and uic make the target's code: the same Qt on both.
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
target_qt=$(dpkg-query --admindir="$sysroot/var/lib/dpkg" -W -f='${Version}' qt6-base-dev)
[ "${host_qt%%+*}" = "${target_qt%%+*}" ] ||
    { echo "Qt $target_qt in the $arch root, $host_qt here: they must be one version" >&2
      exit 1; }

if [ "$root_only" = 1 ]; then
    echo "$sysroot" >&3
    exit 0
fi
# The presets and release.sh take the root from here. The tests are told themselves where
# the target's libraries and plugins are (tests/CMakeLists.txt); this machine's own tools,
# which run in the steps below too, are not.
export SKYVANE_SYSROOT=$sysroot

# --- 3. The tests under qemu-user ---------------------------------------------------------
if [ "$run_test" = 1 ] && [ "$suites" = 1 ]; then
    say "Building the $arch program and its tests"
    # shellcheck source=scripts/target-root.sh
    . scripts/target-root.sh
    configure_against_root "build/$arch" "$sysroot" --preset "$arch"
    cmake --build --preset "$arch" --parallel "$jobs"
fi
if [ -n "$stress_rounds" ]; then
    # shellcheck source=scripts/stress-common.sh
    . scripts/stress-common.sh
    tests=$(ctest --preset "$arch" -N -L e2e -R "${SKYVANE_STRESS_TESTS:-.}" |
        sed -n 's/^ *Test *#[0-9]*: //p')
    # shellcheck disable=SC2086 # one test a word
    stress_selected "the end-to-end tests of the $arch build" $tests
    stress_load_start
    for round in $(seq "$stress_rounds"); do
        say "Round $round of $stress_rounds of the $arch end-to-end tests, under load"
        for test in $tests; do
            stress_run "$test" ctest --preset "$arch" -R "^$test\$" --output-on-failure
        done
    done
    stress_load_stop
    stress_summary
    exit
fi
if [ "$run_test" = 1 ] && [ "$suites" = 1 ]; then
    start=$SECONDS
    selection=()
    if [ "$arch" != arm64 ]; then
        # armhf: the QtTest suites (label unit), and one path through the installed program.
        # (ctest's -L and -R select the tests that match both: the names are given.)
        unit=$(ctest --preset "$arch" -N -L unit | sed -n 's/^ *Test *#[0-9]*: //p' |
            paste -sd'|')
        selection=(-R "^($unit|e2e_test_install)\$")
    fi
    log=build/$arch/Testing/ctest-output.txt
    mkdir -p "$(dirname "$log")"
    ctest --preset "$arch" "${selection[@]}" | tee "$log"
    if grep -q "^No tests were found" "$log"; then
        echo "No test of the $arch build was selected" >&2
        exit 1
    fi
    if grep -q "^The following tests did not run:" "$log"; then
        echo "Tests were skipped in the $arch build; the reasons:" >&2
        grep -h "^SKIP" "build/$arch/Testing/Temporary/LastTest.log" >&2 || true
        exit 1
    fi
    say "The $arch tests passed under qemu-user in $((SECONDS - start)) s"
fi

# --- 4. The release files -----------------------------------------------------------------
if [ "$run_test" = 1 ]; then
    scripts/check-reproducible.sh linux "$arch"
else
    scripts/release.sh --arch "$arch"
fi
deb=$(find "$repo/build/linux-$arch" -maxdepth 1 -name "*_$arch.deb")
# The package passes this release's lintian, as the amd64 one does (tests/e2e/test_package.py);
# the informational tags that stay are shown.
say "lintian on $(basename "$deb")"
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb"

# --- 5. The package installed on a fresh target -------------------------------------------
if [ "$run_test" = 1 ]; then
    start=$SECONDS
    say "Installing the $arch package into a fresh $debian_release $arch root, and starting" \
        "it there"
    # armhf also shows that an ARMv6 processor is refused (and could not run the program).
    modules=(arm_root)
    [ "$arch" != armhf ] || modules+=(arm_v6)
    for module in "${modules[@]}"; do
        (cd tests/e2e && SKYVANE_DEB=$deb SKYVANE_ARCH=$arch SKYVANE_RELEASE=$debian_release \
            SKYVANE_MIRRORS="$(printf '%s\n' "${mirrors[@]}")" SKYVANE_SOURCE_DIR=$repo \
            SKYVANE_SCREENSHOT_DIR=$repo/build/$arch/screenshots PYTHONDONTWRITEBYTECODE=1 \
            python3 run.py "$module")
    done
    say "The installed $arch package passed in $((SECONDS - start)) s"
fi
