# Instrumented builds, each in a build folder of its own (see the root Makefile):
# - QUILL_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer on every target ("make test-asan").
# - QUILL_FUZZ: the same, plus libFuzzer's coverage instrumentation, for the fuzz targets ("make fuzz");
#   clang only, since libFuzzer is part of clang.
# - QUILL_TSAN: ThreadSanitizer on every target ("make test-tsan"), for the tests of code that runs on
#   worker threads. It cannot share a build with AddressSanitizer, so it refuses the other two.
# Undefined behaviour aborts instead of printing and going on, so that a finding fails its test.
option(QUILL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QUILL_FUZZ "Instrument the build for the libFuzzer targets (clang)" OFF)
option(QUILL_TSAN "Build with ThreadSanitizer" OFF)

if(QUILL_TSAN AND (QUILL_SANITIZE OR QUILL_FUZZ))
    message(FATAL_ERROR "QUILL_TSAN cannot be combined with QUILL_SANITIZE or QUILL_FUZZ: ThreadSanitizer and "
        "AddressSanitizer exclude each other. Use a build folder of its own (make test-tsan).")
endif()

if(QUILL_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

if(QUILL_SANITIZE OR QUILL_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(QUILL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUILL_FUZZ needs clang (CXX=clang++): libFuzzer comes with it")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
