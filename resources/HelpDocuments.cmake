# The PDF documents that help topics open, each written by quill_write_help_document from its HTML
# source in helpdocs/: those of the program's Help folder (its "pdfs"), and those of its Resources
# folder, which the set-up wizard copies into the library's Resources, where their topics find them.
# After this file: help_pdf_documents and resource_pdf_documents list the written files.
include(GNUInstallDirs)
find_package(Qt6 REQUIRED COMPONENTS Gui)

add_executable(quill_write_help_document helpdocs/WriteHelpDocument.cpp)
target_link_libraries(quill_write_help_document PRIVATE Qt6::Gui quill_options)

set(help_documents_folder ${CMAKE_CURRENT_BINARY_DIR}/helpdocs)

# Topics 40005 and 40006.
set(help_pdf_names
    "quillestra-rss"
    "CategoriesSILPerformanceLevels")
# Topic 40008, and the alternative-method guidance of topics 40009 to 40027: each source is named after
# the first topic that opens its document, "<topic>=<document name>".
set(resource_pdf_documents_by_topic
    "40008=structuringra"
    "40009=Alternative Methods Overview"
    "40015=OSHA and Alternative Methods"
    "40010=Basic Safety"
    "40011=Fault Annunciation"
    "40012=Feasibility of Lockout Form"
    "40013=Industry Best Practices"
    "40014=More on Exclusivity"
    "40016=Program Aspects"
    "40017=Qualified Person"
    "40018=Supporting Information for Use of Alternative Methods"
    "40019=Tasks"
    "40020=Well Tried Safety"
    "40021=What do Categories and Performance Levels mean"
    "40022=What is CCF"
    "40024=One Page Battle Book Flyer Jan 2017"
    "40027=Tamper Resistance")

# Writes helpdocs/<subfolder>/<source>.html as <name>.pdf, with the stylesheet helpdocs/helpdocs.css, and
# adds the document to list.
macro(quill_add_help_document subfolder source name list)
    set(help_document "${help_documents_folder}/${subfolder}/${name}.pdf")
    add_custom_command(OUTPUT "${help_document}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${help_documents_folder}/${subfolder}"
        COMMAND quill_write_help_document "${CMAKE_CURRENT_SOURCE_DIR}/helpdocs/helpdocs.css"
            "${CMAKE_CURRENT_SOURCE_DIR}/helpdocs/${subfolder}/${source}.html" "${help_document}"
        DEPENDS quill_write_help_document helpdocs/helpdocs.css "helpdocs/${subfolder}/${source}.html"
        COMMENT "Writing the help document ${name}.pdf"
        VERBATIM)
    list(APPEND ${list} "${help_document}")
endmacro()

set(help_pdf_documents)
foreach(name IN LISTS help_pdf_names)
    quill_add_help_document(pdfs "${name}" "${name}" help_pdf_documents)
endforeach()
set(resource_pdf_documents)
set(resource_pdf_names)
foreach(entry IN LISTS resource_pdf_documents_by_topic)
    string(REGEX REPLACE "=.*" "" topic "${entry}")
    string(REGEX REPLACE "^[0-9]+=" "" name "${entry}")
    quill_add_help_document(Resources "${topic}" "${name}" resource_pdf_documents)
    list(APPEND resource_pdf_names "${name}")
endforeach()

install(FILES ${help_pdf_documents} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillestra/Help/pdfs)
install(FILES ${resource_pdf_documents} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillestra/Resources)
