# vantel_subsystem(<name> <dir>): the .cpp files of <dir> (not of its
# subdirectories) become the OBJECT library vantel_<name>; its objects are
# collected into VANTEL_CORE_OBJECTS for the one static library vantel_core.
# Subsystems call each other freely; since everything ends up in one archive
# the cycles between them never break the link.
set(VANTEL_CORE_OBJECTS "")

# The sanitizer build parses the standard headers that most of the program's
# sources include once, into one precompiled header that every subsystem
# reuses: parsing them was about a fifth of its compile time. Only there:
# the release build (CI's warning check) compiles every source without it,
# so a source that leaves out a header it needs still fails to build.
if(VANTEL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_library(vantel_program_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/program_precompiled_headers.cpp)
  target_precompile_headers(vantel_program_pch PRIVATE
    <algorithm> <array> <cmath> <cstddef> <cstdint> <span> <string> <string_view> <utility> <vector>)
endif()
# Options of the test code in the sanitizer build (see vantel_test_binary).
set(VANTEL_TEST_CODE_OPTIONS -O0 -fno-sanitize=undefined)
macro(vantel_subsystem name dir)
  file(GLOB _vantel_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(_vantel_srcs)
    add_library(vantel_${name} OBJECT ${_vantel_srcs})
    target_include_directories(vantel_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    if(TARGET vantel_program_pch)
      target_precompile_headers(vantel_${name} REUSE_FROM vantel_program_pch)
    endif()
    list(APPEND VANTEL_CORE_OBJECTS $<TARGET_OBJECTS:vantel_${name}>)
  endif()
endmacro()

# vantel_test_binary(<name> <dir>): one GoogleTest binary for the tests of one
# subsystem (tests/<dir>/*.cpp), registered suite by suite with CTest.
macro(vantel_test_binary name dir)
  file(GLOB _vantel_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(_vantel_tests)
    add_executable(test_${name} ${_vantel_tests})
    target_link_libraries(test_${name} PRIVATE vantel_core GTest::gmock GTest::gtest_main)
    target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    # The sanitizer build optimises the program's code (-O1); the test code
    # itself, mostly expanded assertion macros, is compiled without
    # optimisation, which more than halves its compile time and costs the
    # tests' run time next to nothing. The undefined-behaviour checks stay on
    # the program's code, where the faults are sought; in the test code they
    # cost a fifth of its compile time (AddressSanitizer stays on everywhere).
    if(VANTEL_SANITIZE)
      target_compile_options(test_${name} PRIVATE ${VANTEL_TEST_CODE_OPTIONS})
    endif()
    if(TARGET vantel_test_pch)
      target_precompile_headers(test_${name} REUSE_FROM vantel_test_pch)
    endif()
    # A whole build of the tests compiles them eight files to a unit: each
    # test file spends most of its compile time on the same GoogleTest and
    # standard-library templates, which one unit instantiates once. The
    # files' own helpers stay in their own namespaces; a test file that
    # clashes with its neighbours in a unit nests its namespace under its
    # own name (namespace vantel::<file> { ... }).
    # Inside a unit every test file is an included file, so GCC takes the
    # fixtures each file keeps in its anonymous namespace for types of a
    # header (-Wsubobject-linkage); they are still the file's own.
    if(VANTEL_UNITY_TESTS)
      set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
      target_compile_options(test_${name} PRIVATE -Wno-subobject-linkage)
    endif()
    # The tests never open a real window or read scripted input: DISPLAY
    # and VANTEL_SCREEN_INPUT are emptied for them (a test that wants either
    # sets it itself).
    # Each test suite is one CTest test (cmake/VantelTestSuites.cmake lists
    # them when CTest starts, again whenever the binary is newer than the
    # list). One test runs alone with the binary's --gtest_filter.
    set(_vantel_suites ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suites.cmake)
    set(_vantel_include ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_include.cmake)
    file(GENERATE OUTPUT ${_vantel_include} CONTENT
"if(EXISTS [==[$<TARGET_FILE:test_${name}>]==])
  if(NOT EXISTS [==[${_vantel_suites}]==] OR
     NOT [==[${_vantel_suites}]==] IS_NEWER_THAN [==[$<TARGET_FILE:test_${name}>]==] OR
     NOT [==[${_vantel_suites}]==] IS_NEWER_THAN [==[${CMAKE_SOURCE_DIR}/cmake/VantelTestSuites.cmake]==])
    set(VANTEL_TEST_EXE [==[$<TARGET_FILE:test_${name}>]==])
    set(VANTEL_TEST_NAME [==[${name}]==])
    set(VANTEL_TEST_DIR [==[${CMAKE_BINARY_DIR}]==])
    set(VANTEL_TEST_ENV [==[VANTEL_SOURCE_DIR=${CMAKE_SOURCE_DIR};DISPLAY=;VANTEL_SCREEN_INPUT=]==])
    set(VANTEL_TEST_CTEST_FILE [==[${_vantel_suites}]==])
    include([==[${CMAKE_SOURCE_DIR}/cmake/VantelTestSuites.cmake]==])
  endif()
  include([==[${_vantel_suites}]==])
else()
  add_test(test_${name}_NOT_BUILT test_${name}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_vantel_include})
  endif()
endmacro()
