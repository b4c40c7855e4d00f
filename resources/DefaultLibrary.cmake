# The program's default library, which the set-up wizard fills a new library from: the program folder's
# "Library" (the shipped dynamic checklists, every built-in risk scoring system as its .rmd file with its
# picture, and the industries of IndustryCfg.ini), its "Resources" (copied into the library as the
# Resources menu) and its "Forms" (the forms the new-analysis wizard attaches). Installed, and laid out beside the program in
# the build tree, where the program folder is the executable's own.
include(GNUInstallDirs)

# The built-in risk scoring systems under the names the library lists them by (FILE resource=name).
set(default_library_systems
    "374=ANSI B11.0 Two Factor"
    "281=quillestra 1.x"
    "278=ANSI RIA R15.06-1999"
    "416=ANSI RIA R15.06-1999 Circuit Performance"
    "415=ISO 13849-1 EN 954 (1999)"
    "414=ISO 13849-1 (2015)"
    "1870=VSL"
    "1872=ANSI RIA R15.306-2016"
    "1875=IEC 62061"
    "421=Risk Only"
    "277=Three Factor Category"
    "279=SEMI S10 (2015)"
    "280=Severity Exposure Probability"
    "283=Risk Evaluation Table 4 + 3")

set(program_folder_destination ${CMAKE_INSTALL_DATADIR}/quillestra)
set(built_library ${PROJECT_BINARY_DIR}/app/Library)
set(library_commands)

# Each built-in system's picture, "<name>.png" beside its file, drawn from the system itself: the risk
# scoring system view shows it for an analysis that uses the system.
add_executable(quill_draw_risk_system_picture riskscoring/DrawRiskSystemPicture.cpp)
target_link_libraries(quill_draw_risk_system_picture PRIVATE quill_riskscoring Qt6::Gui quill_options)
set(picture_folder ${CMAKE_CURRENT_BINARY_DIR}/riskpictures)
set(pictures)
set(packaged_library IndustryCfg.ini "quillestra short list.qvd" Sample.qvd)
foreach(entry IN LISTS default_library_systems)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 resource)
    list(GET parts 1 name)
    install(FILES riskscoring/${resource}.rmd DESTINATION ${program_folder_destination}/Library RENAME "${name}.rmd")
    list(APPEND library_commands COMMAND ${CMAKE_COMMAND} -E copy
        ${CMAKE_CURRENT_SOURCE_DIR}/riskscoring/${resource}.rmd "${built_library}/${name}.rmd")
    set(picture "${picture_folder}/${name}.png")
    add_custom_command(OUTPUT "${picture}"
        COMMAND ${CMAKE_COMMAND} -E make_directory ${picture_folder}
        COMMAND quill_draw_risk_system_picture ${CMAKE_CURRENT_SOURCE_DIR}/riskscoring/${resource}.rmd "${name}"
            "${picture}"
        DEPENDS quill_draw_risk_system_picture riskscoring/${resource}.rmd
        COMMENT "Drawing the picture of the risk scoring system ${name}"
        VERBATIM)
    list(APPEND pictures "${picture}")
    list(APPEND packaged_library "${name}.rmd" "${name}.png")
    list(APPEND library_commands COMMAND ${CMAKE_COMMAND} -E copy "${picture}" "${built_library}/${name}.png")
    install(FILES "${picture}" DESTINATION ${program_folder_destination}/Library)
endforeach()

install(DIRECTORY library/ DESTINATION ${program_folder_destination}/Library)
install(FILES samples/Library/Sample.qvd DESTINATION ${program_folder_destination}/Library)
install(DIRECTORY programresources/ DESTINATION ${program_folder_destination}/Resources)
install(DIRECTORY forms/ DESTINATION ${program_folder_destination}/Forms)

# Laid out afresh each build, so that a file removed from the sources goes from there too.
add_custom_target(quill_default_library ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${built_library} ${PROJECT_BINARY_DIR}/app/Resources
        ${PROJECT_BINARY_DIR}/app/Forms
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/library ${built_library}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/samples/Library/Sample.qvd ${built_library}
    ${library_commands}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/programresources
        ${PROJECT_BINARY_DIR}/app/Resources
    COMMAND ${CMAKE_COMMAND} -E copy ${resource_pdf_documents} ${PROJECT_BINARY_DIR}/app/Resources
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/forms ${PROJECT_BINARY_DIR}/app/Forms
    DEPENDS ${pictures} ${resource_pdf_documents}
    COMMENT "Laying out the default library, the Resources and the Forms beside the program"
    VERBATIM)

# What an installation holds of it, relative to the package's root, for the package test: every file
# of the default library, the help documents the topics open, the Resources menu's configuration and the
# default form.
list(TRANSFORM packaged_library PREPEND usr/${program_folder_destination}/Library/)
set(packaged_help_documents)
foreach(name IN LISTS help_pdf_names)
    list(APPEND packaged_help_documents "usr/${program_folder_destination}/Help/pdfs/${name}.pdf")
endforeach()
foreach(name IN LISTS resource_pdf_names)
    list(APPEND packaged_help_documents "usr/${program_folder_destination}/Resources/${name}.pdf")
endforeach()
set_property(GLOBAL PROPERTY QUILL_DEFAULT_LIBRARY_FILES ${packaged_library} ${packaged_help_documents}
    usr/${program_folder_destination}/Resources/Resources.ini
    usr/${program_folder_destination}/Forms/quillestraRiskTemplate.dot)
