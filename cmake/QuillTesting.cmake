# One test executable per test folder; every TEST becomes a ctest entry named <folder>.<Suite>.<Test>.
# TIMEOUT (seconds, 60 unless given) is for folders whose tests run whole programs.
function(quill_add_tests name)
    cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 60)
    endif()
    # Every allocation checked makes a test several times slower; the limit is for hangs, not for speed.
    if(QUILL_SANITIZE)
        math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 4")
    endif()
    add_executable(test_${name} ${ARG_SOURCES})
    target_compile_definitions(test_${name} PRIVATE QUILL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBRARIES} quill_options
        $<IF:$<BOOL:${ARG_GUI}>,quill_gui_test_main,quill_test_main>)
    gtest_discover_tests(test_${name} TEST_PREFIX "${name}."
        DISCOVERY_TIMEOUT 30
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
endfunction()
