# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Cross-compiling for Debian 12 on ARM (arm64, or armhf: ARMv7 with hardware floating point)
# with Debian's cross compilers, against a root of the target made from Debian's archive
# (scripts/arm.sh makes it): its Qt, C library and fonts. The build machine's own moc, rcc
# and uic do the build's work (QT_HOST_PATH); the tests run under qemu-user.
#
#   SKYVANE_TARGET_ARCH  arm64 or armhf (Debian's architecture names)
#   SKYVANE_SYSROOT      the target root
# Both come from the cache (-D) or else from the environment.
foreach(_var SKYVANE_TARGET_ARCH SKYVANE_SYSROOT)
    if(NOT ${_var} AND DEFINED ENV{${_var}})
        set(${_var} "$ENV{${_var}}")
    endif()
    if(NOT ${_var})
        message(FATAL_ERROR "${_var} is not set (scripts/arm.sh sets it)")
    endif()
    # Passed on to the compiler checks' own projects.
    list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${_var})
endforeach()
set(SKYVANE_TARGET_ARCH "${SKYVANE_TARGET_ARCH}" CACHE STRING "Debian architecture")
set(SKYVANE_SYSROOT "${SKYVANE_SYSROOT}" CACHE PATH "Root of the target system")

if(SKYVANE_TARGET_ARCH STREQUAL "arm64")
    set(CMAKE_SYSTEM_PROCESSOR aarch64)
    set(_triplet aarch64-linux-gnu)
    set(_qemu qemu-aarch64)
elseif(SKYVANE_TARGET_ARCH STREQUAL "armhf")
    set(CMAKE_SYSTEM_PROCESSOR armv7l)
    set(_triplet arm-linux-gnueabihf)
    set(_qemu qemu-arm)
    # GCC notes on 32-bit ARM that passing some structures by value changed in GCC 7.1: news
    # for code linked with objects of GCC 6 or older, which nothing here is.
    string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
else()
    message(FATAL_ERROR "SKYVANE_TARGET_ARCH: arm64 or armhf, not '${SKYVANE_TARGET_ARCH}'")
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${_triplet})
set(CMAKE_C_COMPILER ${_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${_triplet}-g++)
set(CMAKE_SYSROOT "${SKYVANE_SYSROOT}")

# Libraries, headers and CMake packages from the target root only; programs from the build
# machine.
set(CMAKE_FIND_ROOT_PATH "${SKYVANE_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The target's programs (the tests) run under qemu-user with the target root as their root
# for libraries. qemu 7.2 does not redirect every file access into that root (faccessat), so
# Qt is told where its plugins are (the test environment, tests/CMakeLists.txt).
# The emulator is the one qemu-user-static installs: its own on Debian 12, a link to
# qemu-user's static one on Debian 13. Debian 12's qemu-user (not installed) has the plain name.
find_program(SKYVANE_QEMU NAMES ${_qemu}-static ${_qemu} NO_CMAKE_FIND_ROOT_PATH)
if(NOT SKYVANE_QEMU)
    message(FATAL_ERROR "${_qemu}-static is missing: scripts/arm.sh installs qemu-user-static")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${SKYVANE_QEMU}" -L "${SKYVANE_SYSROOT}")
set(SKYVANE_TARGET_PLUGIN_DIR "${SKYVANE_SYSROOT}/usr/lib/${_triplet}/qt6/plugins")
