#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Runs a command in a fresh Debian system made from Debian's archive, as a normal user with
# sudo, on a copy of this checkout: what the project's own scripts install is all there is
# besides Debian's required packages (a minimal installation) and sudo. So a package that
# the scripts leave out fails here, whatever this machine has installed. CI runs the
# project's commands this way.
#
# Usage: scripts/in-fresh-root.sh bookworm|trixie [COMMAND [ARG...]]
#   COMMAND runs in the copy's folder (default: scripts/test.sh), as the user "builder",
#   who may use sudo without a password, as a newcomer's own machine lets them.
# Needs root (mmdebstrap, chroot, mounts). The root lives in a temporary folder and is
# removed afterwards. Only the scripts' own cache folders are kept between runs, under
# SKYVANE_CI_CACHE (default /var/cache/skyvane-ci): the packages apt fetched, the ARM
# builds' target roots and the Windows build's cache (its Qt, Qt's source, its tests' Wine
# prefix). They hold files, not installs: apt still installs every package anew.
# Environment passed into the root: SKYVANE_TEST_SYSTEM_PACKAGE, SKYVANE_JOBS, CI.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

usage() {
    echo "usage: $0 bookworm|trixie [COMMAND [ARG...]]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
release=$1
shift
case $release in
    bookworm | trixie) ;;
    *) usage ;;
esac
[ $# -gt 0 ] || set -- scripts/test.sh
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (mmdebstrap, chroot and mounts)" >&2; exit 1; }

say() { printf '=== %s\n' "$*"; }
for tool in mmdebstrap git unshare; do
    command -v "$tool" >/dev/null || {
        say "Installing mmdebstrap"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            mmdebstrap git util-linux
        break
    }
done

cache=${SKYVANE_CI_CACHE:-/var/cache/skyvane-ci}
mkdir -p "$cache/apt-$release" "$cache/arm" "$cache/windows-$release"
# One fresh system of a release at a time: two would share its apt cache, whose lock apt
# takes, and fail.
exec 8>"$cache/$release.lock"
if ! flock -n 8; then
    say "Waiting for another fresh $release system to finish"
    flock 8
fi
work=$(mktemp -d /var/tmp/skyvane-root.XXXXXX)
cleanup() {
    # Mounts live in the namespace of the command below and end with it; a root whose
    # mounts are gone is plain files.
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
root=$work/root

say "Making a fresh Debian $release root"
start=$SECONDS
# shellcheck source=scripts/debian-release.sh
. scripts/debian-release.sh
mapfile -t mirrors < <(debian_mirrors "$release")
mmdebstrap --quiet --variant=minbase --include=sudo,ca-certificates "$release" "$root" \
    "${mirrors[@]}"
# The machine's own name resolves, as Debian's installer writes it (sudo looks it up).
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$(uname -n)" >"$root/etc/hosts"
# The user, with sudo as on a desktop machine made by Debian's installer.
chroot "$root" useradd --create-home --shell /bin/bash --groups sudo builder
echo 'builder ALL=(ALL:ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/builder"
chmod 440 "$root/etc/sudoers.d/builder"
# The checkout as committed: a clone, so nothing untracked or ignored comes along.
git clone --quiet --no-hardlinks "$repo" "$root/home/builder/skyvane"
chroot "$root" chown -R builder:builder /home/builder/skyvane
say "The $release root made in $((SECONDS - start)) s"

# The command runs in a mount namespace of its own: its mounts go when it ends.
env_pass=()
for var in SKYVANE_TEST_SYSTEM_PACKAGE SKYVANE_JOBS CI; do
    [ -z "${!var+x}" ] || env_pass+=("$var=${!var}")
done
status=0
unshare --mount --propagation private -- bash -euo pipefail -s "$root" "$cache" "$release" \
    "${env_pass[@]}" -- "$@" <<'EOF' || status=$?
root=$1 cache=$2 release=$3
shift 3
env_pass=()
while [ "$1" != -- ]; do env_pass+=("$1"); shift; done
shift
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount --bind "$cache/apt-$release" "$root/var/cache/apt/archives"
mkdir -p "$root/var/cache/skyvane-arm" "$root/home/builder/.cache/skyvane-windows"
mount --bind "$cache/arm" "$root/var/cache/skyvane-arm"
mount --bind "$cache/windows-$release" "$root/home/builder/.cache/skyvane-windows"
chroot "$root" chown builder:builder /home/builder/.cache /home/builder/.cache/skyvane-windows
# The ARM builds' roots are root's (scripts/arm.sh runs as root and refuses a folder of
# another user's).
chown root:root "$root/var/cache/skyvane-arm"
# --login: the user's own environment, not this machine's.
exec chroot "$root" /usr/bin/env -i TERM=dumb LANG=C.UTF-8 "${env_pass[@]}" \
    SKYVANE_ARM_CACHE=/var/cache/skyvane-arm \
    /usr/bin/sudo -u builder -H \
    --preserve-env=SKYVANE_TEST_SYSTEM_PACKAGE,SKYVANE_JOBS,CI,SKYVANE_ARM_CACHE \
    /usr/bin/env PATH=/usr/local/bin:/usr/bin:/bin \
    bash -c 'cd ~/skyvane && exec "$@"' command "$@"
EOF
[ "$status" -eq 0 ] && say "Passed in the fresh $release root: $*" ||
    say "Failed (status $status) in the fresh $release root: $*"
exit "$status"
