# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The rule by which the project version becomes the version the program shows; every
# other test takes the shown version from the build.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/SkyvaneVersion.cmake)
foreach(_case "1 0 1.00" "1 5 1.05" "2 10 2.10")
    separate_arguments(_case)
    list(GET _case 0 _major)
    list(GET _case 1 _minor)
    list(GET _case 2 _expected)
    skyvane_display_version(${_major} ${_minor} _shown)
    if(NOT _shown STREQUAL _expected)
        message(FATAL_ERROR "${_major}.${_minor} shows as ${_shown}, not ${_expected}")
    endif()
endforeach()
