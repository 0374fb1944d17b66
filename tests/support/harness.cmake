# The test harness: the headless device and the screen-rule checks with the
# whole-program run, without a test framework, so that the tests and the fuzz
# targets link the same library. It names no program library: each binary
# links the build of the program it drives (the plain libraries, or the fuzz
# build's instrumented copy) after it.
include_guard(GLOBAL)

add_library(kaldorex_harness STATIC
            ${CMAKE_CURRENT_LIST_DIR}/headless_platform.cc
            ${CMAKE_CURRENT_LIST_DIR}/../reliability/invariants.cc
            ${CMAKE_CURRENT_LIST_DIR}/../reliability/way_out.cc
            ${CMAKE_CURRENT_LIST_DIR}/../reliability/checked_run.cc)
target_include_directories(kaldorex_harness PUBLIC ${CMAKE_SOURCE_DIR}/src
                                                   ${CMAKE_CURRENT_LIST_DIR}/..)
if(KALDOREX_FUZZ)
  # Sanitized like the program under the fuzzers, but without coverage, so
  # that the fuzzer spends its time and its guidance on the program.
  target_compile_options(kaldorex_harness PRIVATE -fsanitize=address,undefined
                                                  -fno-sanitize-recover=all -g)
  target_link_options(kaldorex_harness INTERFACE -fsanitize=address,undefined)
endif()
