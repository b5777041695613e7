# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Read by cpack (CPACK_PROJECT_CONFIG_FILE) for the Debian package of a cross build: the
# package's dependencies come from dpkg-shlibdeps as for a native one, reading the target's
# libraries in the target root (CPACK_SKYVANE_SYSROOT) with the target's objdump, and the
# root's dpkg database, through cross-tools/dpkg-query.
if(CPACK_SKYVANE_SYSROOT)
    set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
    set(ENV{DPKG_ADMINDIR} "${CPACK_SKYVANE_SYSROOT}/var/lib/dpkg")
    set(ENV{SKYVANE_SYSROOT} "${CPACK_SKYVANE_SYSROOT}")
    set(ENV{PATH} "${CMAKE_CURRENT_LIST_DIR}/cross-tools:$ENV{PATH}")
endif()
