# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The Windows build (preset "windows", made by scripts/windows.sh): one self-contained
# skyvane.exe and the zip it is handed out in.

# Qt is linked in statically; the C and C++ runtimes and the threads library of MinGW must
# be too, or the program would need libgcc_s_seh-1.dll, libstdc++-6.dll and
# libwinpthread-1.dll beside it.
if(MINGW)
    target_link_options(skyvane PRIVATE -static)
endif()

# The zip: the program, its ten body text files beside it, and the licence, in one folder
# named like the zip. Built on request: cmake --build --preset windows --target windows_zip
find_program(SKYVANE_WINDOWS_STRIP NAMES ${CMAKE_STRIP} x86_64-w64-mingw32-strip strip
    NO_CACHE)
set(SKYVANE_WINDOWS_PACKAGE skyvane-${SKYVANE_DISPLAY_VERSION}-windows-x64)
set(_stage ${PROJECT_BINARY_DIR}/package/${SKYVANE_WINDOWS_PACKAGE})
set(_zip ${PROJECT_BINARY_DIR}/${SKYVANE_WINDOWS_PACKAGE}.zip)
list(TRANSFORM SKYVANE_BODY_FILES PREPEND ${PROJECT_SOURCE_DIR}/assets/bodies/
    OUTPUT_VARIABLE _bodies)
add_custom_command(OUTPUT ${_zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/package ${_zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:skyvane> ${_bodies}
        ${PROJECT_SOURCE_DIR}/LICENSE ${_stage}
    COMMAND ${SKYVANE_WINDOWS_STRIP} ${_stage}/$<TARGET_FILE_NAME:skyvane>
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/package
        ${CMAKE_COMMAND} -E tar cf ${_zip} --format=zip ${SKYVANE_WINDOWS_PACKAGE}
    DEPENDS skyvane ${_bodies} ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Packing ${SKYVANE_WINDOWS_PACKAGE}.zip"
    VERBATIM)
add_custom_target(windows_zip DEPENDS ${_zip})

# The installer, when Debian's nsis is there (scripts/windows.sh installs it): the same
# folder as the zip, installed under Program Files with a Start-menu entry and an
# uninstaller. cmake --build --preset windows --target windows_installer
find_program(SKYVANE_MAKENSIS makensis)
if(SKYVANE_MAKENSIS)
    set(SKYVANE_NSIS_OUTFILE
        ${PROJECT_BINARY_DIR}/skyvane-${SKYVANE_DISPLAY_VERSION}-windows-x64-setup.exe)
    set(SKYVANE_NSIS_STAGE ${_stage})
    set(SKYVANE_ICO ${PROJECT_SOURCE_DIR}/assets/icon/skyvane.ico)
    set(SKYVANE_NSIS_INSTALL_BODIES)
    set(SKYVANE_NSIS_DELETE_BODIES)
    foreach(_file IN LISTS SKYVANE_BODY_FILES)
        string(APPEND SKYVANE_NSIS_INSTALL_BODIES "    File \"${_stage}/${_file}\"\n")
        string(APPEND SKYVANE_NSIS_DELETE_BODIES "    Delete \"$INSTDIR\\${_file}\"\n")
    endforeach()
    configure_file(${PROJECT_SOURCE_DIR}/assets/desktop/skyvane.nsi.in
        ${PROJECT_BINARY_DIR}/skyvane.nsi @ONLY)
    add_custom_command(OUTPUT ${SKYVANE_NSIS_OUTFILE}
        COMMAND ${SKYVANE_MAKENSIS} -V2 -NOCD ${PROJECT_BINARY_DIR}/skyvane.nsi
        DEPENDS ${_zip} ${PROJECT_BINARY_DIR}/skyvane.nsi ${SKYVANE_ICO}
        COMMENT "Building the installer with makensis"
        VERBATIM)
    add_custom_target(windows_installer DEPENDS ${SKYVANE_NSIS_OUTFILE})
endif()
