# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash

# Sourced: sets debian_release to this system's Debian release (trixie or bookworm, or empty
# for another), and llvm to the version of Clang's tools that Debian makes its default
# there (19 on Debian 13 "trixie", 14 on Debian 12 "bookworm"; empty for another).
# Derivatives name their Debian release in VERSION_CODENAME too (Raspberry Pi OS), or in
# DEBIAN_CODENAME.
# shellcheck source=/dev/null
debian_release=$(. /etc/os-release && echo "${DEBIAN_CODENAME:-${VERSION_CODENAME:-}}")
case $debian_release in
    trixie) llvm=19 ;;
    bookworm) llvm=14 ;;
    *) debian_release='' llvm='' ;;
esac
