# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The Debian package: cpack -G DEB in the build directory (needs dpkg-shlibdeps, from
# dpkg-dev) makes skyvane_<version>_<arch>.deb from the install rules, the version as the
# program shows it (1.00) followed by the Debian release it is built for and against
# (1.00+deb13, 1.00+deb12): the files of the releases differ in name, and after an upgrade
# of the system from Debian 12 to 13 the package of 13 is the newer one. A native package:
# its changelog is assets/debian/changelog.

set(CPACK_PACKAGE_NAME skyvane)
set(CPACK_PACKAGE_VENDOR Velbrook)
set(CPACK_PACKAGE_CONTACT "Velbrook <skyvane@velbrook.example>")
set(CPACK_PACKAGE_VERSION ${SKYVANE_DISPLAY_VERSION})
# The release: the target root's in a cross build, else this machine's. Derivatives name
# theirs in VERSION_CODENAME too (Raspberry Pi OS), or in DEBIAN_CODENAME.
set(SKYVANE_DEBIAN_RELEASE "")
if(EXISTS "${CMAKE_SYSROOT}/etc/os-release")
    file(STRINGS "${CMAKE_SYSROOT}/etc/os-release" _codenames
        REGEX "^(VERSION|DEBIAN)_CODENAME=")
    list(SORT _codenames) # DEBIAN_CODENAME first
    foreach(_line IN LISTS _codenames)
        if(NOT SKYVANE_DEBIAN_RELEASE)
            if(_line MATCHES "=\"?trixie\"?$")
                set(SKYVANE_DEBIAN_RELEASE 13)
            elseif(_line MATCHES "=\"?bookworm\"?$")
                set(SKYVANE_DEBIAN_RELEASE 12)
            endif()
        endif()
    endforeach()
endif()
if(SKYVANE_DEBIAN_RELEASE)
    set(CPACK_DEBIAN_PACKAGE_VERSION "${SKYVANE_DISPLAY_VERSION}+deb${SKYVANE_DEBIAN_RELEASE}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
Velbrook Skyvane is a small desktop reference viewer about the Sun and the
nine planets: a main window with one button per body, and for each body a
page with its picture, its category, captions and a scrolling text.]])
set(CPACK_PACKAGE_INSTALL_DIRECTORY skyvane)
set(CPACK_STRIP_FILES ON)
# The directories of the staged tree took the packager's umask; a package's are rwxr-xr-x.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/SkyvanePackageModes.cmake)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/")

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from dpkg-shlibdeps. libqt6gui6 also carries the xcb platform plugin
# and the JPEG image plugin that the program loads at run time; the fonts are the
# metric-compatible stand-ins that the layouts need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-crosextra-carlito")
# Qt's own translations: the standard buttons of the message boxes in the system's language.
# Without them the buttons are English, as Debian lists translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# A cross build (cmake/debian-cross.cmake) packages for its target: the target's
# architecture, and its dependencies from the target root's libraries and dpkg database.
if(CMAKE_CROSSCOMPILING AND SKYVANE_SYSROOT)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${SKYVANE_TARGET_ARCH})
    set(CPACK_SKYVANE_SYSROOT ${SKYVANE_SYSROOT})
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
        ${SKYVANE_SYSROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}
        ${SKYVANE_SYSROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    set(_skyvane_deb_arch ${SKYVANE_TARGET_ARCH})
else()
    find_program(SKYVANE_DPKG dpkg)
    if(SKYVANE_DPKG)
        execute_process(COMMAND ${SKYVANE_DPKG} --print-architecture
            OUTPUT_VARIABLE _skyvane_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
endif()
# armhf: a check before unpacking that refuses processors older than ARMv7, which 32-bit
# Raspberry Pi OS also calls armhf.
if(_skyvane_deb_arch STREQUAL "armhf")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/assets/debian/armhf/preinst)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/SkyvaneDebPackage.cmake)

include(CPack)
