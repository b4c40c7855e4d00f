# quill_add_display_tests(<folder> <Suite.Test>...): tests of test_<folder> that only a real X server
# can fail (the X selection, where the server places windows). They keep running offscreen with the
# rest of their folder, and run once more each on a virtual X server of its own, named
# <folder>.<Suite>.<Test>.xvfb, so "ctest" and "make test" both run them; a test of that name that no
# longer exists fails instead of passing empty.
function(quill_add_display_tests name)
    set(timeout 60)
    set(environment)
    if(QUILL_SANITIZE)
        math(EXPR timeout "${timeout} * 4")
        set(environment "ASAN_OPTIONS=string_append::suppressions=${PROJECT_SOURCE_DIR}/cmake/xvfb-asan-suppressions.txt")
    endif()
    foreach(test IN LISTS ARGN)
        add_test(NAME ${name}.${test}.xvfb
            COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/run-on-xvfb.sh $<TARGET_FILE:test_${name}> --gtest_filter=${test})
        set_tests_properties(${name}.${test}.xvfb PROPERTIES
            TIMEOUT ${timeout}
            ENVIRONMENT_MODIFICATION "${environment}"
            FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from")
    endforeach()
endfunction()
