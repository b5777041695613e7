# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The Windows build (preset "windows", made by scripts/windows.sh): one self-contained
# skyvane.exe and the zip it is handed out in.

# Qt is linked in statically; the C and C++ runtimes and the threads library of MinGW must
# be too, or the program would need libgcc_s_seh-1.dll, libstdc++-6.dll and
# libwinpthread-1.dll beside it. The linker writes no time into the program's header
# (TimeDateStamp 0), so that the same source gives the same skyvane.exe.
if(MINGW)
    target_link_options(skyvane PRIVATE -static LINKER:--no-insert-timestamp)
endif()

# The zip: one folder named like the zip, with the program, its ten body text files beside
# it, and what may not be left out when it is handed out: the program's licence (LICENSE),
# the licence texts (LICENSES/: MIT, the LGPL-3 and GPL-3 under which Qt is used, those
# of the software in Qt and of the MinGW-w64 runtime, and those of the images the pictures
# are made from), THIRD-PARTY-NOTICES.txt,
# written from the built Qt and its source by scripts/windows-notices.py, which also puts
# beside it qt-translations/, the source (.ts) of the standard buttons' translations built
# into the program (app/CMakeLists.txt: under the GPL, they go with every copy), and
# SOURCES.txt, written by scripts/windows.sh with the source archives it makes beside the
# zip.
# Built on request: cmake --build --preset windows --target windows_zip
set(SKYVANE_QT_SOURCE "" CACHE STRING
    "The Qt source that the Windows Qt was built from (a tarball or a folder), for its notices")
set(SKYVANE_WINDOWS_SOURCES_TXT "" CACHE FILEPATH
    "SOURCES.txt for the zip, naming the source archives (written by scripts/windows.sh)")
find_program(SKYVANE_WINDOWS_STRIP NAMES ${CMAKE_STRIP} x86_64-w64-mingw32-strip strip
    NO_CACHE)
find_program(SKYVANE_PYTHON python3 REQUIRED)
get_filename_component(SKYVANE_WINDOWS_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
set(SKYVANE_WINDOWS_PACKAGE skyvane-${SKYVANE_DISPLAY_VERSION}-windows-x64)
# scripts/windows.sh names the source archives after the package.
file(WRITE ${PROJECT_BINARY_DIR}/package-name.txt ${SKYVANE_WINDOWS_PACKAGE})
set(_stage ${PROJECT_BINARY_DIR}/package/${SKYVANE_WINDOWS_PACKAGE})
set(_zip ${PROJECT_BINARY_DIR}/${SKYVANE_WINDOWS_PACKAGE}.zip)
list(TRANSFORM SKYVANE_BODY_FILES PREPEND ${PROJECT_SOURCE_DIR}/assets/bodies/
    OUTPUT_VARIABLE _bodies)
# Debian's copy of the GPL-3 text (base-files).
set(_gpl3 /usr/share/common-licenses/GPL-3)
set(_notices ${PROJECT_SOURCE_DIR}/scripts/windows-notices.py)
set(_paragraphs ${PROJECT_SOURCE_DIR}/scripts/paragraphs.py) # its reader of provenance.txt
# The pictures' sources, their credits and licences.
set(_provenance ${PROJECT_SOURCE_DIR}/assets/pictures/sources/provenance.txt)
set(_picture_licences)
foreach(_id CC-BY-4.0 LicenseRef-NASA-Public-Domain LicenseRef-NASA-JPL-Image-Use)
    list(APPEND _picture_licences ${PROJECT_SOURCE_DIR}/LICENSES/${_id}.txt)
endforeach()
# Packs the same files into the same bytes, whoever packs them, wherever and whenever.
set(_pack ${PROJECT_SOURCE_DIR}/scripts/windows-zip.py)
if(SKYVANE_QT_SOURCE AND SKYVANE_WINDOWS_SOURCES_TXT)
    add_custom_command(OUTPUT ${_zip}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/package ${_zip}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}/LICENSES
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:skyvane> ${_bodies}
            ${PROJECT_SOURCE_DIR}/LICENSE ${SKYVANE_WINDOWS_SOURCES_TXT} ${_stage}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt
            ${PROJECT_SOURCE_DIR}/LICENSES/LGPL-3.0-only.txt ${_picture_licences}
            ${_stage}/LICENSES
        COMMAND ${CMAKE_COMMAND} -E copy ${_gpl3} ${_stage}/LICENSES/GPL-3.0-only.txt
        COMMAND ${SKYVANE_PYTHON} ${_notices} --qt-prefix ${SKYVANE_WINDOWS_QT_PREFIX}
            --qt-source ${SKYVANE_QT_SOURCE} --pictures ${_provenance}
            --translation-sources ${SKYVANE_QT_TRANSLATION_SOURCES} --out ${_stage}
        # strip writes the time into the program's header again, unless SOURCE_DATE_EPOCH
        # says which: none (0), as the linker left it.
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0
            ${SKYVANE_WINDOWS_STRIP} ${_stage}/$<TARGET_FILE_NAME:skyvane>
        COMMAND ${SKYVANE_PYTHON} ${_pack} ${_zip} ${PROJECT_BINARY_DIR}/package
            ${SKYVANE_WINDOWS_PACKAGE}
        DEPENDS skyvane ${_bodies} ${PROJECT_SOURCE_DIR}/LICENSE
            ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt
            ${PROJECT_SOURCE_DIR}/LICENSES/LGPL-3.0-only.txt ${_gpl3} ${_notices} ${_paragraphs}
            ${_pack}
            ${SKYVANE_WINDOWS_SOURCES_TXT} ${_provenance} ${_picture_licences}
            ${SKYVANE_QT_TRANSLATION_SOURCES}
        COMMENT "Packing ${SKYVANE_WINDOWS_PACKAGE}.zip"
        VERBATIM)
else()
    # Without its notices and sources the zip may not be handed out: no zip then.
    add_custom_command(OUTPUT ${_zip}
        COMMAND ${CMAKE_COMMAND} -E echo "The zip needs SKYVANE_QT_SOURCE and"
            "SKYVANE_WINDOWS_SOURCES_TXT: build it with scripts/windows.sh"
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
endif()
add_custom_target(windows_zip DEPENDS ${_zip})
# Not without the check of the program's --wrap (app/CMakeLists.txt).
add_dependencies(windows_zip skyvane_wrap_check)

# The installer, when Debian's nsis is there (scripts/windows.sh installs it): the same
# files as the zip, for the user who runs it or, with /AllUsers, for all users, with a
# Start-menu entry and an uninstaller; its licence page shows the program's licence and
# the notice for Qt. cmake --build --preset windows --target windows_installer
find_program(SKYVANE_MAKENSIS makensis)
if(SKYVANE_MAKENSIS)
    # Refused without the fix that the uninstaller relies on.
    include(${CMAKE_CURRENT_LIST_DIR}/SkyvaneMakensis.cmake)
    skyvane_check_makensis(${SKYVANE_MAKENSIS})
    set(SKYVANE_NSIS_OUTFILE
        ${PROJECT_BINARY_DIR}/skyvane-${SKYVANE_DISPLAY_VERSION}-windows-x64-setup.exe)
    set(SKYVANE_NSIS_STAGE ${_stage})
    set(SKYVANE_ICO ${PROJECT_SOURCE_DIR}/assets/icon/skyvane.ico)

    set(SKYVANE_NSIS_LICENCE_PAGE ${PROJECT_BINARY_DIR}/licence-page.txt)
    file(READ ${PROJECT_SOURCE_DIR}/LICENSE _licence)
    string(CONCAT _page "${_licence}" "\n"
        "Velbrook Skyvane uses Qt ${Qt6_VERSION}, linked into skyvane.exe, under the GNU "
        "Lesser General Public License version 3 (LGPL-3.0).\n\n"
        "The installed folder holds the texts of the LGPL-3.0 and of the GNU General "
        "Public License version 3 it builds on (LICENSES), the notices and licences of "
        "the other software in skyvane.exe and of the images its pictures are made from "
        "(THIRD-PARTY-NOTICES.txt), and where to get "
        "the source of Qt and of this program, to rebuild skyvane.exe or relink it with "
        "a modified Qt (SOURCES.txt).\n")
    string(REPLACE "\n" "\r\n" _page "${_page}")
    file(WRITE ${SKYVANE_NSIS_LICENCE_PAGE} "${_page}")

    # Each body file with the SHA-256 of its text, which the installer records.
    set(SKYVANE_NSIS_INSTALL_BODIES)
    set(SKYVANE_NSIS_DELETE_BODIES)
    foreach(_file IN LISTS SKYVANE_BODY_FILES)
        file(SHA256 ${PROJECT_SOURCE_DIR}/assets/bodies/${_file} _hash)
        string(REGEX REPLACE "\\.txt$" ".new.txt" _aside ${_file})
        string(APPEND SKYVANE_NSIS_INSTALL_BODIES
            "    !insertmacro InstallBody \"${_file}\" \"${_aside}\" ${_hash}\n")
        string(APPEND SKYVANE_NSIS_DELETE_BODIES
            "    !insertmacro RemoveBody un. \"${_file}\"\n"
            "    !insertmacro RemoveBody un. \"${_aside}\"\n")
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${_bodies} ${PROJECT_SOURCE_DIR}/LICENSE)
    configure_file(${PROJECT_SOURCE_DIR}/assets/desktop/skyvane.nsi.in
        ${PROJECT_BINARY_DIR}/skyvane.nsi @ONLY)
    # makensis matches its keywords without regard to case in the builder's locale: in a
    # Turkish one, "/ifndef" is not "/IFNDEF" and NSIS's own headers fail to parse.
    function(skyvane_add_installer output comment)
        get_filename_component(_dir ${output} DIRECTORY)
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
            COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                ${SKYVANE_MAKENSIS} -V2 -NOCD ${ARGN} ${PROJECT_BINARY_DIR}/skyvane.nsi
            DEPENDS ${_zip} ${PROJECT_BINARY_DIR}/skyvane.nsi ${SKYVANE_ICO}
            COMMENT ${comment}
            VERBATIM)
    endfunction()
    skyvane_add_installer(${SKYVANE_NSIS_OUTFILE} "Building the installer with makensis")
    add_custom_target(windows_installer DEPENDS ${SKYVANE_NSIS_OUTFILE})

    # The tests' installer, never handed out (build/windows/probe, as the test programs):
    # the same script and files, with its test option (TEST_OPTIONS: /NoElevationTest=,
    # which Wine needs to show the start with administrator rights). The release installer
    # is built without it, and is not changed by this one.
    set(_test_installer ${PROJECT_BINARY_DIR}/probe/skyvane-test-setup.exe)
    skyvane_add_installer(${_test_installer} "Building the tests' installer with makensis"
        -DTEST_OPTIONS -DOUTFILE=${_test_installer})
    add_custom_target(windows_test_installer DEPENDS ${_test_installer})
endif()
