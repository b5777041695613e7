# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The version as the program, its package and its Windows resources show it: the minor
# number in two digits, "1.00" for 1.0 and "1.10" for 1.10. (tests/version_rule.cmake)
function(skyvane_display_version major minor out)
    string(LENGTH "${minor}" _digits)
    if(_digits EQUAL 1)
        set(${out} "${major}.0${minor}" PARENT_SCOPE)
    else()
        set(${out} "${major}.${minor}" PARENT_SCOPE)
    endif()
endfunction()
