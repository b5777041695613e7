# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Installing the program (cmake --install BUILD --prefix PREFIX, or through CPack):
#
#   PREFIX/lib/skyvane/skyvane                the program, its ten body text files beside it
#   PREFIX/bin/skyvane -> ../lib/skyvane/skyvane
#   PREFIX/share/applications/example.velbrook.Skyvane.desktop
#   PREFIX/share/metainfo/example.velbrook.Skyvane.metainfo.xml   for software centres
#   PREFIX/share/icons/hicolor/NxN/apps/skyvane.png
#   PREFIX/share/man/man1/skyvane.1.gz
#   PREFIX/share/doc/skyvane/copyright, changelog.gz
#
# The program reads its text files from its own directory, as QCoreApplication reports it
# (the link resolved), so they stay together in a private directory and only the link goes
# on PATH. On Windows the program and its files go together into bin/.

include(GNUInstallDirs)

# The AppStream id, which also names the desktop entry.
set(SKYVANE_APP_ID example.velbrook.Skyvane)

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

    install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${SKYVANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/${SKYVANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/icon/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN skyvane.png)
endif()

if(UNIX AND NOT APPLE)
    # The licence (which the MIT terms ask to go with every copy), as a machine-readable
    # Debian copyright file; the changelog; the manual page. Compressed as Debian does it:
    # gzip -9n keeps no file name or time stamp, so the same sources give the same bytes.
    find_program(SKYVANE_GZIP gzip REQUIRED)
    set(_skyvane_doc ${PROJECT_BINARY_DIR}/doc)

    # A licence text as the body of a copyright-file field: every line indented by one
    # space, an empty line written " .".
    function(skyvane_copyright_field file out)
        file(READ ${file} _text)
        string(STRIP "${_text}" _text)
        string(REPLACE "\n" "\n " _text " ${_text}")
        # Twice, for empty lines that follow each other.
        string(REPLACE "\n \n" "\n .\n" _text "${_text}")
        string(REPLACE "\n \n" "\n .\n" _text "${_text}")
        set(${out} "${_text}" PARENT_SCOPE)
    endfunction()
    skyvane_copyright_field(${PROJECT_SOURCE_DIR}/LICENSE SKYVANE_LICENCE_TEXT)
    # The pictures are made from images of others (assets/pictures/sources/provenance.txt):
    # their paragraphs are those of .reuse/dep5, with the texts of their licences.
    set(_dep5 ${PROJECT_SOURCE_DIR}/.reuse/dep5)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_dep5})
    file(READ ${_dep5} _dep5_text)
    # The paragraphs pass through a CMake list, whose items are apart by ';': the text's own
    # semicolons are kept out of its way as another character, which no text holds.
    string(ASCII 1 _semicolon)
    string(REPLACE ";" "${_semicolon}" _dep5_text "${_dep5_text}")
    string(REGEX MATCHALL "Files: assets/pictures/[^\n]*(\n[^\n#]+)*" _paragraphs
        "${_dep5_text}")
    string(JOIN "\n\n" SKYVANE_PICTURE_PARAGRAPHS ${_paragraphs})
    string(REPLACE "${_semicolon}" ";" SKYVANE_PICTURE_PARAGRAPHS
        "${SKYVANE_PICTURE_PARAGRAPHS}")
    # SPDX writes "AND" where a copyright file writes "and".
    string(REPLACE " AND " " and " SKYVANE_PICTURE_PARAGRAPHS "${SKYVANE_PICTURE_PARAGRAPHS}")
    set(SKYVANE_PICTURE_LICENCES)
    foreach(_id CC-BY-4.0 LicenseRef-NASA-Public-Domain LicenseRef-NASA-JPL-Image-Use)
        set(_text ${PROJECT_SOURCE_DIR}/LICENSES/${_id}.txt)
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            ${_text})
        skyvane_copyright_field(${_text} _field)
        string(APPEND SKYVANE_PICTURE_LICENCES "\n\nLicense: ${_id}\n${_field}")
    endforeach()
    configure_file(${PROJECT_SOURCE_DIR}/assets/debian/copyright.in ${_skyvane_doc}/copyright
        @ONLY)

    set(_skyvane_gzipped)
    foreach(_source assets/debian/changelog docs/skyvane.1)
        cmake_path(GET _source FILENAME _name)
        add_custom_command(
            OUTPUT ${_skyvane_doc}/${_name}.gz
            COMMAND ${CMAKE_COMMAND} -E copy
                ${PROJECT_SOURCE_DIR}/${_source} ${_skyvane_doc}/${_name}
            COMMAND ${SKYVANE_GZIP} -9nf ${_skyvane_doc}/${_name}
            DEPENDS ${PROJECT_SOURCE_DIR}/${_source}
            COMMENT "Compressing ${_name}"
            VERBATIM)
        list(APPEND _skyvane_gzipped ${_skyvane_doc}/${_name}.gz)
    endforeach()
    add_custom_target(skyvane_docs ALL DEPENDS ${_skyvane_gzipped})

    install(FILES ${_skyvane_doc}/copyright ${_skyvane_doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/skyvane)
    install(FILES ${_skyvane_doc}/skyvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
