# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash

# Sourced: sets debian_release to this system's Debian release (trixie or bookworm, or empty
# for another), debian_number to its number (13, 12), and llvm to the version of Clang's
# tools that Debian makes its default there (19 on Debian 13 "trixie", 14 on Debian 12
# "bookworm"); both empty for another.
# Derivatives name their Debian release in VERSION_CODENAME too (Raspberry Pi OS), or in
# DEBIAN_CODENAME.
# shellcheck source=/dev/null
debian_release=$(. /etc/os-release && echo "${DEBIAN_CODENAME:-${VERSION_CODENAME:-}}")
case $debian_release in
    trixie) debian_number=13 llvm=19 ;;
    bookworm) debian_number=12 llvm=14 ;;
    *) debian_release='' debian_number='' llvm='' ;;
esac

# debian_mirrors RELEASE: where Debian's archive has RELEASE, its updates and its security
# updates, one source a line, as mmdebstrap takes them.
debian_mirrors() {
    printf '%s\n' "deb http://deb.debian.org/debian $1 main" \
        "deb http://deb.debian.org/debian $1-updates main" \
        "deb http://deb.debian.org/debian-security $1-security main"
}
