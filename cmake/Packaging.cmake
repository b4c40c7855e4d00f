# The Debian package of everything that has install rules (make deb, or cpack -G DEB in the build
# folder). Its maintainer scripts run the installer's custom actions through qlxinst-action.
include(GNUInstallDirs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillestra)
set(CPACK_PACKAGE_VENDOR Tarrowmere)
set(CPACK_PACKAGE_CONTACT Tarrowmere)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Risk assessment workbench for machines, products and industrial processes")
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
foreach(script postinst postrm)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/${script}.in ${PROJECT_BINARY_DIR}/packaging/${script} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/postinst ${PROJECT_BINARY_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The programs and libraries the package must hold, relative to its root; the package test checks
# each. A program that gets an install rule adds its path here.
set(QUILL_PACKAGE_EXPECTED_FILES
    usr/${CMAKE_INSTALL_BINDIR}/quillestra
    usr/${CMAKE_INSTALL_BINDIR}/qlxautorun
    usr/${CMAKE_INSTALL_BINDIR}/updater
    usr/${CMAKE_INSTALL_BINDIR}/trevalon
    usr/${QUILL_INSTALLER_DIR}/libqlxinst.so
    usr/${QUILL_INSTALLER_DIR}/qlxinst-action)

include(CPack)
