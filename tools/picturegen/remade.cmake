# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# Makes the pictures afresh from SOURCES into OUT with PICTUREGEN and compares each with
# the committed one in PICTURES. Skipped where Qt cannot read WebP (the image formats
# plugin, qt6-image-formats-plugins, is not installed).
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PICTUREGEN} ${SOURCES} ${OUT}
    RESULT_VARIABLE _result ERROR_VARIABLE _error OUTPUT_QUIET)
if(NOT _result EQUAL 0)
    if(_error MATCHES "\\.webp: cannot decode")
        message(STATUS "SKIPPED: no WebP reader for Qt: ${_error}")
        return()
    endif()
    message(FATAL_ERROR "picturegen failed: ${_error}")
endif()
file(GLOB _made RELATIVE ${OUT} ${OUT}/*.jpg)
file(GLOB _committed RELATIVE ${PICTURES} ${PICTURES}/*.jpg)
if(NOT _made STREQUAL _committed)
    message(FATAL_ERROR "made ${_made}, but ${_committed} are committed")
endif()
set(_differ)
foreach(_name IN LISTS _made)
    file(SHA256 ${OUT}/${_name} _new)
    file(SHA256 ${PICTURES}/${_name} _old)
    if(NOT _new STREQUAL _old)
        list(APPEND _differ ${_name})
    endif()
endforeach()
if(_differ)
    message(FATAL_ERROR "not the committed bytes: ${_differ} (make them again with the "
        "update-pictures target)")
endif()
