# Our executables are ELF files, which carry no Windows version resource. quill_add_version_note()
# gives one a note section ".note.quillestra.version" with the same string values ("FileVersion",
# "ProductVersion", ...), taken from the project's version; CFileVersionInfo reads it back.

# The file version has four numbers, as version texts are compared.
set(QUILL_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
if(PROJECT_VERSION_TWEAK)
    set(QUILL_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK}")
endif()
set(QUILL_PRODUCT_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(QUILL_COMPANY_NAME "Tarrowmere")
set(QUILL_PRODUCT_NAME "Quillestra")

# quill_add_version_note(<target> [DESCRIPTION <text>])
function(quill_add_version_note target)
    cmake_parse_arguments(ARG "" "DESCRIPTION" "" ${ARGN})
    if(NOT ARG_DESCRIPTION)
        set(ARG_DESCRIPTION "${QUILL_PRODUCT_NAME}")
    endif()
    set(pairs
        CompanyName "${QUILL_COMPANY_NAME}"
        FileDescription "${ARG_DESCRIPTION}"
        FileVersion "${QUILL_FILE_VERSION}"
        InternalName "${target}"
        OriginalFilename "$<TARGET_FILE_NAME:${target}>"
        ProductName "${QUILL_PRODUCT_NAME}"
        ProductVersion "${QUILL_PRODUCT_VERSION}")
    set(QUILL_NOTE_PAIRS "")
    foreach(text IN LISTS pairs)
        string(REPLACE "\\" "\\\\" text "${text}")
        string(REPLACE "\"" "\\\"" text "${text}")
        string(APPEND QUILL_NOTE_PAIRS "\n    \"${text}\" \"\\0\"")
    endforeach()
    set(QUILL_NOTE_TARGET "${target}")
    set(configured "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.cpp.in")
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_note.cpp")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/VersionNote.cpp.in" "${configured}" @ONLY)
    # file(GENERATE) resolves the generator expression of the output file name.
    file(GENERATE OUTPUT "${generated}" INPUT "${configured}")
    target_sources(${target} PRIVATE "${generated}")
endfunction()
