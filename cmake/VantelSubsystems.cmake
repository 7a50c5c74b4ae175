# vantel_subsystem(<name> <dir>): the .cpp files of <dir> (not of its
# subdirectories) become the OBJECT library vantel_<name>; its objects are
# collected into VANTEL_CORE_OBJECTS for the one static library vantel_core.
# Subsystems call each other freely; since everything ends up in one archive
# the cycles between them never break the link.
set(VANTEL_CORE_OBJECTS "")
macro(vantel_subsystem name dir)
  file(GLOB _vantel_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(_vantel_srcs)
    add_library(vantel_${name} OBJECT ${_vantel_srcs})
    target_include_directories(vantel_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    list(APPEND VANTEL_CORE_OBJECTS $<TARGET_OBJECTS:vantel_${name}>)
  endif()
endmacro()

# vantel_test_binary(<name> <dir>): one GoogleTest binary for the tests of one
# subsystem (tests/<dir>/*.cpp), registered test by test with CTest.
macro(vantel_test_binary name dir)
  file(GLOB _vantel_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(_vantel_tests)
    add_executable(test_${name} ${_vantel_tests})
    target_link_libraries(test_${name} PRIVATE vantel_core GTest::gmock GTest::gtest_main)
    target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    # The sanitizer build optimises the program's code (-O1); the test code
    # itself, mostly expanded assertion macros, is compiled without
    # optimisation, which more than halves its compile time and costs the
    # tests' run time next to nothing.
    if(VANTEL_SANITIZE)
      target_compile_options(test_${name} PRIVATE -O0)
    endif()
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
                         WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         PROPERTIES ENVIRONMENT "VANTEL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
endmacro()
