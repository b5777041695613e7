# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Installing the program (cmake --install BUILD --prefix PREFIX, or through CPack):
#
#   PREFIX/lib/skyvane/skyvane                the program, its ten body text files beside it
#   PREFIX/bin/skyvane -> ../lib/skyvane/skyvane
#   PREFIX/share/applications/skyvane.desktop
#   PREFIX/share/icons/hicolor/NxN/apps/skyvane.png
#
# The program reads its text files from its own directory, as QCoreApplication reports it
# (the link resolved), so they stay together in a private directory and only the link goes
# on PATH. On Windows the program and its files go together into bin/.

include(GNUInstallDirs)

if(WIN32)
    set(_skyvane_appdir ${CMAKE_INSTALL_BINDIR})
else()
    set(_skyvane_appdir ${CMAKE_INSTALL_LIBDIR}/skyvane)
endif()
set(SKYVANE_INSTALL_APPDIR ${_skyvane_appdir} CACHE STRING
    "Directory under the install prefix for the program and its body text files")

install(TARGETS skyvane RUNTIME DESTINATION ${SKYVANE_INSTALL_APPDIR})
# No run path into the prefix: the program needs only Qt, found where the system keeps it
# (or, for a Qt outside the system's directories, where it was linked from).
set_target_properties(skyvane PROPERTIES INSTALL_RPATH "" INSTALL_RPATH_USE_LINK_PATH ON)
list(TRANSFORM SKYVANE_BODY_FILES PREPEND ${PROJECT_SOURCE_DIR}/assets/bodies/
    OUTPUT_VARIABLE _skyvane_body_paths)
install(FILES ${_skyvane_body_paths} DESTINATION ${SKYVANE_INSTALL_APPDIR})

if(UNIX AND NOT APPLE)
    if(NOT SKYVANE_INSTALL_APPDIR STREQUAL CMAKE_INSTALL_BINDIR)
        # The command on PATH: a relative link, made when installing, so that it holds in a
        # DESTDIR staging tree, in the package and under any --prefix.
        file(RELATIVE_PATH _skyvane_link_target
            /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${SKYVANE_INSTALL_APPDIR}/skyvane)
        install(CODE "set(_skyvane_bindir \"${CMAKE_INSTALL_BINDIR}\")
                      set(_skyvane_link_target \"${_skyvane_link_target}\")")
        install(CODE [[
            set(_link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${_skyvane_bindir}/skyvane")
            message(STATUS "Installing: ${_link} -> ${_skyvane_link_target}")
            file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${_skyvane_bindir}")
            file(REMOVE "${_link}")
            file(CREATE_LINK "${_skyvane_link_target}" "${_link}" SYMBOLIC)
            list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_link}")
        ]])
    endif()

    install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/skyvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/icon/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN skyvane.png)
endif()
