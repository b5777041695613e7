# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Read by cpack (CPACK_PROJECT_CONFIG_FILE) for the Debian package. The package's
# dependencies come from dpkg-shlibdeps, through package-tools/dpkg-shlibdeps: a library
# that no package is found for fails the package, where cpack's own call would leave it out
# of the Depends. In a cross build, dpkg-shlibdeps reads the target's libraries in the
# target root (CPACK_SKYVANE_SYSROOT) with the target's objdump, and the root's dpkg
# database, through package-tools/dpkg-query.
set(ENV{PATH} "${CMAKE_CURRENT_LIST_DIR}/package-tools:$ENV{PATH}")
if(CPACK_SKYVANE_SYSROOT)
    set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
    set(ENV{DPKG_ADMINDIR} "${CPACK_SKYVANE_SYSROOT}/var/lib/dpkg")
    set(ENV{SKYVANE_SYSROOT} "${CPACK_SKYVANE_SYSROOT}")
endif()
