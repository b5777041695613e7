# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Reads the one list of bodies, assets/bodies.list, into
#   SKYVANE_BODY_FILES     the body text files, Sun.txt ...
#   SKYVANE_BODY_PICTURES  the pictures under assets/pictures, sun.jpg ...
#   SKYVANE_BODY_ROWS      the rows of the C++ table (screens/bodies.h.in)
# Editing the list configures the build again.
set(_list ${PROJECT_SOURCE_DIR}/assets/bodies.list)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_list})
file(STRINGS ${_list} _lines REGEX "^[^#]")

set(SKYVANE_BODY_FILES)
set(SKYVANE_BODY_PICTURES)
set(SKYVANE_BODY_ROWS)
foreach(_line IN LISTS _lines)
    if(NOT _line MATCHES "^([A-Za-z]+) +([A-Za-z][A-Za-z ]*[A-Za-z])$")
        message(FATAL_ERROR "${_list}: not a body line (a name, a space, a title): '${_line}'")
    endif()
    set(_name ${CMAKE_MATCH_1})
    set(_title ${CMAKE_MATCH_2})
    string(TOLOWER ${_name} _picture)
    list(APPEND SKYVANE_BODY_FILES ${_name}.txt)
    list(APPEND SKYVANE_BODY_PICTURES ${_picture}.jpg)
    string(APPEND SKYVANE_BODY_ROWS
        "    {u\"${_name}\", u\"${_title}\", u\"${_name}.txt\", u\":/pictures/${_picture}.jpg\"},\n")
endforeach()

list(LENGTH SKYVANE_BODY_FILES _count)
if(NOT _count EQUAL 10)
    message(FATAL_ERROR "${_list}: the program has ten pages, the list ${_count} bodies")
endif()
