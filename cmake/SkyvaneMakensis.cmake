# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# The uninstaller relies on makensis having the fix for CVE-2023-37378 (NSIS 3.09): an
# uninstaller started with administrator rights copies itself into a temporary folder that
# only administrators may change; before it, any program of the user's could replace that
# copy before it ran. Debian 12's nsis has the fix from 3.08-3+deb12u1 on, and its makensis
# still says 3.08, so a makensis of a Debian package is judged by the package's version,
# any other by the version it gives; one without the fix is refused
# (tests/e2e/test_makensis_check.py).
function(skyvane_check_makensis makensis)
    set(_fixed_upstream 3.09)
    set(_fixed_debian 3.08-3+deb12u1)
    file(REAL_PATH ${makensis} _file)
    execute_process(COMMAND dpkg-query -S ${_file}
        OUTPUT_VARIABLE _owner RESULT_VARIABLE _not_owned ERROR_QUIET)
    if(NOT _not_owned AND _owner MATCHES "^([^:, ]+): ")
        set(_package ${CMAKE_MATCH_1})
        execute_process(COMMAND dpkg-query -W -f=\${Version} ${_package}
            OUTPUT_VARIABLE _version ERROR_QUIET)
        execute_process(COMMAND dpkg --compare-versions "${_version}" ge ${_fixed_debian}
            RESULT_VARIABLE _older)
        set(_what "Debian's ${_package} ${_version}")
        set(_needed "${_fixed_debian}")
    else()
        execute_process(COMMAND ${makensis} -VERSION OUTPUT_VARIABLE _said ERROR_QUIET)
        string(REGEX MATCH "^v?([0-9]+(\\.[0-9]+)*)" _ "${_said}")
        set(_version ${CMAKE_MATCH_1})
        set(_older TRUE)
        if(_version AND _version VERSION_GREATER_EQUAL _fixed_upstream)
            set(_older FALSE)
        endif()
        string(STRIP "${_said}" _said)
        set(_what "NSIS \"${_said}\"")
        set(_needed "${_fixed_upstream}")
    endif()
    if(_older)
        message(FATAL_ERROR "${makensis} (${_what}) lacks the fix for CVE-2023-37378, which "
            "the uninstaller relies on (NSIS ${_fixed_upstream}; Debian 12's nsis "
            "${_fixed_debian}): ${_needed} or later is needed. Update it (apt-get install "
            "nsis), or set SKYVANE_MAKENSIS to one that has it")
    endif()
    message(STATUS "makensis: ${_what}, which has the fix for CVE-2023-37378 that the "
        "uninstaller relies on")
endfunction()
