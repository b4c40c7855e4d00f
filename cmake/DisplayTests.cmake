# quill_add_display_tests(<folder> <Suite.Test>...): tests of test_<folder> that only a real X server
# can fail (the X selection, where the server places windows). They keep running offscreen with the
# rest of their folder, and run once more each on a virtual X server of its own, named
# <folder>.<Suite>.<Test>.xvfb, so "ctest" and "make test" both run them; a test of that name that no
# longer exists fails instead of passing empty. Tests listed after WINDOW_MANAGER run with openbox
# managing that server's windows, as on a desktop: where it stacks them and which one has the focus.
# They run alone (RUN_SERIAL): the window manager stacks windows and hands the focus on in steps, which a
# machine busy with the other tests stretches past what a user would ever see.
# With SCREEN <width>x<height> the server's screen has that size (1280 x 1024 without), and the tests'
# names end in .<width>x<height>.xvfb.
function(quill_add_display_tests name)
    cmake_parse_arguments(ARG "" "SCREEN" "WINDOW_MANAGER" ${ARGN})
    set(timeout 60)
    set(environment ${QUILL_INSTALLED_MACHINE_ENVIRONMENT})
    set(suffix xvfb)
    if(ARG_SCREEN)
        set(suffix ${ARG_SCREEN}.xvfb)
        list(APPEND environment "QUILL_XVFB_SCREEN=set:${ARG_SCREEN}x24")
    endif()
    if(QUILL_SANITIZE)
        math(EXPR timeout "${timeout} * 4")
        list(APPEND environment
            "ASAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/cmake/xvfb-asan-suppressions.txt")
    endif()
    set(manager bash ${PROJECT_SOURCE_DIR}/videos/with-window-manager.sh ${PROJECT_SOURCE_DIR}/videos/openbox-rc.xml)
    foreach(test IN LISTS ARG_UNPARSED_ARGUMENTS ARG_WINDOW_MANAGER)
        set(wrapper)
        set(serial FALSE)
        if(test IN_LIST ARG_WINDOW_MANAGER)
            set(wrapper ${manager})
            set(serial TRUE)
        endif()
        add_test(NAME ${name}.${test}.${suffix}
            COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/run-on-xvfb.sh ${wrapper} $<TARGET_FILE:test_${name}>
                --gtest_filter=${test})
        set_tests_properties(${name}.${test}.${suffix} PROPERTIES
            TIMEOUT ${timeout}
            RUN_SERIAL ${serial}
            ENVIRONMENT_MODIFICATION "${environment}"
            FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from")
    endforeach()
endfunction()
