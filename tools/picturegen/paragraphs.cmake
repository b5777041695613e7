# SPDX-FileCopyrightText: 2026 The Velbrook Skyvane authors
# SPDX-License-Identifier: MIT

# picturegen's reader of paragraph files (the pictures' provenance, .reuse/dep5), a library
# of its own: picturegen and the picture tests link the one reader.
if(NOT TARGET skyvane_paragraphs)
    add_library(skyvane_paragraphs STATIC
        ${CMAKE_CURRENT_LIST_DIR}/paragraphs.h ${CMAKE_CURRENT_LIST_DIR}/paragraphs.cpp)
    target_compile_features(skyvane_paragraphs PUBLIC cxx_std_20)
    target_link_libraries(skyvane_paragraphs PUBLIC Qt6::Core)
    if(TARGET skyvane_warnings)
        target_link_libraries(skyvane_paragraphs PRIVATE skyvane_warnings)
    endif()
endif()
