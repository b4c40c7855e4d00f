# The Debian package test, run by ctest in two steps:
#   STEP=build    builds the package with cpack into OUT_DIR and checks that it holds EXPECTED_FILES
#                 ("|" between them) and its maintainer scripts. It leaves out the dependencies that
#                 dpkg-shlibdeps finds: they are not what is tested here, and they cost 25 of the 27
#                 seconds of the build (CPack runs "file" once for every file of the package);
#   STEP=lintian  checks that package with lintian, Debian's package checker: any error fails (its
#                 warnings that the programs' libraries are undeclared come from the dependencies left
#                 out here; "make deb" checks the real package). Without lintian the step says so and
#                 counts as skipped;
#   STEP=install  installs that package into a throw-away root with dpkg --root, where the maintainer
#                 scripts run the custom actions: the machine-wide identifier must be written below the
#                 root, and the system's own settings stay as they were; the rollback of postrm
#                 removes it again, and so does removing the package, whose purge leaves no settings
#                 file behind. It needs root: without it the step says so and counts as skipped.

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "${command} failed (${status}):\n${out}\n${err}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

function(the_package result)
    file(GLOB packages ${OUT_DIR}/*.deb)
    list(LENGTH packages count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "expected one package in ${OUT_DIR}, found: ${packages}")
    endif()
    set(${result} ${packages} PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "build")
    file(REMOVE_RECURSE ${OUT_DIR})
    run(${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${OUT_DIR} -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF)
    the_package(package)

    run(dpkg-deb --contents ${package})
    string(REPLACE "|" ";" expected "${EXPECTED_FILES}")
    foreach(path IN LISTS expected)
        # Found as it stands: library file names hold characters a pattern would read otherwise.
        string(FIND "${out}" " ./${path}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the package does not hold ${path}:\n${out}")
        endif()
    endforeach()
    run(dpkg-deb --info ${package})
    foreach(script postinst postrm)
        if(NOT out MATCHES "\\* +${script} ")
            message(FATAL_ERROR "the package has no ${script}:\n${out}")
        endif()
    endforeach()
    message(STATUS "${package} holds ${expected}")

elseif(STEP STREQUAL "lintian")
    find_program(LINTIAN lintian)
    if(NOT LINTIAN)
        message("QUILL_TEST_SKIPPED: lintian is not installed (scripts/install-deps.sh installs it)")
        return()
    endif()
    the_package(package)
    execute_process(COMMAND ${LINTIAN} --fail-on error ${package}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${out}${err}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lintian finds errors in ${package}")
    endif()

elseif(STEP STREQUAL "install")
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT uid STREQUAL "0")
        message("QUILL_TEST_SKIPPED: installing into a throw-away root with dpkg --root needs root")
        return()
    endif()
    the_package(package)

    set(root ${OUT_DIR}/root)
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/var/lib/dpkg/info ${root}/var/lib/dpkg/updates ${root}/var/lib/dpkg/triggers)
    file(TOUCH ${root}/var/lib/dpkg/status)

    # The system's own settings, which the installation into the root must not touch.
    set(system_settings /etc/xdg/Tarrowmere/quillestra.conf)
    set(before "")
    if(EXISTS ${system_settings})
        file(SHA256 ${system_settings} before)
    endif()

    # Without a desktop's own configuration folders, as a package is installed from a root shell.
    run(${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_DIRS
        dpkg --root=${root} --force-script-chrootless --force-depends -i ${package})

    run(dpkg-query --root=${root} -W -f=\${Status} quillestra)
    if(NOT out STREQUAL "install ok installed")
        message(FATAL_ERROR "the package is not installed in the root: ${out}")
    endif()
    set(settings ${root}${system_settings})
    if(NOT EXISTS ${settings})
        message(FATAL_ERROR "the maintainer scripts wrote no machine-wide settings below the root")
    endif()
    file(READ ${settings} content)
    if(NOT content MATCHES "InstallId=dword:[0-9a-f]+")
        message(FATAL_ERROR "no installation identifier in ${settings}:\n${content}")
    endif()
    set(after "")
    if(EXISTS ${system_settings})
        file(SHA256 ${system_settings} after)
    endif()
    if(NOT before STREQUAL after)
        message(FATAL_ERROR "installing into ${root} changed the system's ${system_settings}")
    endif()
    message(STATUS "installed into ${root}: ${CMAKE_MATCH_0}")

    # What dpkg runs when the installation is abandoned after the scripts ran.
    run(${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_DIRS DPKG_ROOT=${root}
        sh ${root}/var/lib/dpkg/info/quillestra.postrm abort-install)
    file(READ ${settings} content)
    if(content MATCHES "InstallId")
        message(FATAL_ERROR "the rollback left the installation identifier in ${settings}:\n${content}")
    endif()

    # Installed again, then removed: the identifier goes with the installation, and the purge takes the
    # settings file the scripts made, with its folder.
    run(${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_DIRS
        dpkg --root=${root} --force-script-chrootless --force-depends -i ${package})
    file(READ ${settings} content)
    if(NOT content MATCHES "InstallId")
        message(FATAL_ERROR "installing again wrote no installation identifier in ${settings}:\n${content}")
    endif()
    run(${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_DIRS
        dpkg --root=${root} --force-script-chrootless --force-depends --remove quillestra)
    if(EXISTS ${settings})
        file(READ ${settings} content)
        if(content MATCHES "InstallId")
            message(FATAL_ERROR "the removal left the installation identifier in ${settings}:\n${content}")
        endif()
    endif()
    run(${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_DIRS
        dpkg --root=${root} --force-script-chrootless --force-depends --purge quillestra)
    get_filename_component(settings_dir ${settings} DIRECTORY)
    if(EXISTS ${settings_dir})
        message(FATAL_ERROR "the purge left ${settings_dir} behind")
    endif()
else()
    message(FATAL_ERROR "STEP must be build or install")
endif()
