# Helpers shared by every test directory.
#
#   zam_add_test_module(NAME <name> LIBS <libs...> [LABELS <labels...>]
#                       [TIMEOUT <seconds>] [SHARDS <count>])
#       one GoogleTest executable from every *.cpp of the calling directory
#       (fuzz/ excluded), registered with CTest as one test, or as SHARDS
#       tests that each run their share of the checks (GoogleTest's own
#       sharding), so that a long program spreads over the cores.  The label
#       "screen" marks the modules whose tests start programs or wait for
#       the screen: tools/test-under-load runs them on a busy machine.
#       The program runs through whole_run (tests/whole_run.cpp), which
#       fails it when it ends before its checks are done.  CTest stops it
#       after TIMEOUT seconds (default 300): a few times what the program
#       takes in the sanitizer tree on CI's two cores, and at most 900, so
#       that a hang costs minutes, not the whole run.
#
#   zam_add_fuzz_target(NAME <name> SOURCE <file> LIBS <libs...> CORPUS <dirs...>)
#       a libFuzzer entry point LLVMFuzzerTestOneInput.  In a normal build it is
#       linked with a small driver that replays every file of the CORPUS
#       directories (kept inputs first, then any seeds), so the
#       inputs that once found faults stay regression tests.  In the sanitizer
#       build made with clang (ZAM_FUZZ) it becomes a real fuzzer, labelled
#       "fuzz", that CTest runs for ZAM_FUZZ_SECONDS after replaying the corpus.
#       CTest stops a replay after two minutes, a fuzzer two minutes after
#       its ZAM_FUZZ_SECONDS.

enable_testing()
find_package(GTest REQUIRED)

set(ZAM_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")

add_executable(whole_run ${CMAKE_SOURCE_DIR}/tests/whole_run.cpp)

function(zam_add_test_module)
  cmake_parse_arguments(T "" "NAME;TIMEOUT;SHARDS" "LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${T_NAME} ${sources})
  add_dependencies(${T_NAME} whole_run)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  # A test program's own code is thin glue around the libraries it tests:
  # compiled in batches of files, unoptimised and without debug information,
  # it builds in a sixth of the time and runs as fast.  The test framework
  # and the standard headers that most test files include are parsed once a
  # program, not once a batch.
  set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_precompile_headers(${T_NAME} PRIVATE <gtest/gtest.h> <string> <vector> <sstream>
    <fstream> <functional> <memory> <chrono> <thread> <map> <set> <algorithm>)
  target_compile_options(${T_NAME} PRIVATE -O0 $<$<NOT:$<BOOL:${ZAM_SANITIZE}>>:-g0>)
  target_compile_definitions(${T_NAME} PRIVATE
    ZAM_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures"
    ZAM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZAM_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZAM_CXX="${CMAKE_CXX_COMPILER}")
  # The program runs as one CTest test, all its checks in one process: the
  # start of a test process (the GL driver loaded, the sanitizers set up)
  # costs more than most checks, and is paid once so.  Every check waits
  # against its own deadline; the test's bound only ends a program that hangs.
  # A sharded program runs as one process a shard.
  set(run $<TARGET_FILE:whole_run> $<TARGET_FILE:${T_NAME}>)
  if(T_SHARDS EQUAL 1)
    add_test(NAME ${T_NAME} COMMAND ${run} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set(tests ${T_NAME})
  else()
    set(tests "")
    math(EXPR last "${T_SHARDS} - 1")
    foreach(shard RANGE ${last})
      math(EXPR number "${shard} + 1")
      set(name ${T_NAME}_part${number})
      add_test(NAME ${name} COMMAND ${run} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
      list(APPEND tests ${name})
    endforeach()
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    set_tests_properties(${tests} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

function(zam_add_fuzz_target)
  cmake_parse_arguments(F "" "NAME;SOURCE" "LIBS;CORPUS" ${ARGN})
  if(ZAM_FUZZ)
    add_executable(${F_NAME} ${F_SOURCE})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-corpus)
    add_test(NAME ${F_NAME}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
              $<TARGET_FILE:${F_NAME}> -max_total_time=${ZAM_FUZZ_SECONDS}
              -timeout=10 -rss_limit_mb=2048 ${work} ${F_CORPUS})
    math(EXPR bound "${ZAM_FUZZ_SECONDS} + 120")
    set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz TIMEOUT ${bound}
      FIXTURES_REQUIRED ${F_NAME}-dir)
    add_test(NAME ${F_NAME}-mkdir COMMAND ${CMAKE_COMMAND} -E make_directory ${work})
    set_tests_properties(${F_NAME}-mkdir PROPERTIES FIXTURES_SETUP ${F_NAME}-dir LABELS fuzz
      TIMEOUT 60)
  else()
    add_executable(${F_NAME} ${F_SOURCE} ${CMAKE_SOURCE_DIR}/tests/fuzz_replay.cpp)
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
    add_test(NAME ${F_NAME}-replay COMMAND ${F_NAME} ${F_CORPUS})
    set_tests_properties(${F_NAME}-replay PROPERTIES TIMEOUT 120)
  endif()
endfunction()
