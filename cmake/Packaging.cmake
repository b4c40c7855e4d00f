# The Debian package of everything that has install rules (make deb, or cpack -G DEB in the build
# folder). Its maintainer scripts run the installer's custom actions through qlxinst-action.
include(GNUInstallDirs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillestra)
set(CPACK_PACKAGE_VENDOR Tarrowmere)
set(QUILL_PACKAGE_MAINTAINER "Tarrowmere <support@tarrowmere.example>")
set(CPACK_PACKAGE_CONTACT ${QUILL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Risk assessment workbench for machines, products and industrial processes")
# Each line of the long description stays within 80 columns, as Debian's checker asks.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An analyst describes a machine or process (sub-processes,
users, tasks), identifies hazards from dynamic checklists, scores each risk
before and after risk reduction with a chosen risk scoring system, records
measures, status and the person responsible, attaches files and photos,
prints reports, compares versions and exchanges projects with a mobile
companion.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies as dpkg-shlibdeps finds them; the custom actions open documents with xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
# The build keeps debug information; the package does not need it, and it is most of the programs' size.
set(CPACK_STRIP_FILES ON)

# Where the package puts the driver and the help, as the maintainer scripts must name them.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(QUILL_PACKAGE_INSTALLER_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${QUILL_INSTALLER_DIR})
set(QUILL_PACKAGE_HELP_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/quillestra/Help)
foreach(script postinst prerm postrm)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/${script}.in ${PROJECT_BINARY_DIR}/packaging/${script} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/postinst ${PROJECT_BINARY_DIR}/packaging/prerm
    ${PROJECT_BINARY_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian asks of every package besides its programs: a manual page for each command, the
# changelog and the copyright notice. Manual pages and the changelog go in compressed, without the
# time stamp gzip would otherwise put into them.
set(quill_package_docs_dir ${PROJECT_BINARY_DIR}/packaging/docs)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${quill_package_docs_dir}/changelog @ONLY)
set(quill_package_compressed)
foreach(source ${quill_package_docs_dir}/changelog ${PROJECT_SOURCE_DIR}/packaging/man/quillestra.1
        ${PROJECT_SOURCE_DIR}/packaging/man/qlxautorun.1)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${quill_package_docs_dir}/${name}.gz
        COMMAND gzip -9nc ${source} > ${quill_package_docs_dir}/${name}.gz
        DEPENDS ${source}
        VERBATIM)
    list(APPEND quill_package_compressed ${quill_package_docs_dir}/${name}.gz)
endforeach()
add_custom_target(quill_package_docs ALL DEPENDS ${quill_package_compressed})
install(FILES ${quill_package_docs_dir}/quillestra.1.gz ${quill_package_docs_dir}/qlxautorun.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${quill_package_docs_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})

# The programs and libraries the package must hold, relative to its root; the package test checks
# each. A program that gets an install rule adds its path here.
set(QUILL_PACKAGE_EXPECTED_FILES
    usr/${CMAKE_INSTALL_BINDIR}/quillestra
    usr/${CMAKE_INSTALL_BINDIR}/qlxautorun
    usr/${QUILL_UPDATERS_INSTALL_DIR}/updater
    usr/${QUILL_UPDATERS_INSTALL_DIR}/trevalon
    usr/${CMAKE_INSTALL_DATADIR}/polkit-1/actions/${QUILL_POLKIT_ACTION_ID}.policy
    usr/${CMAKE_INSTALL_MANDIR}/man1/quillestra.1.gz
    usr/${CMAKE_INSTALL_MANDIR}/man1/qlxautorun.1.gz
    usr/${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME}/changelog.gz
    usr/${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME}/copyright
    usr/${QUILL_INSTALLER_DIR}/libqlxinst.so
    usr/${QUILL_INSTALLER_DIR}/qlxinst-action)

include(CPack)
