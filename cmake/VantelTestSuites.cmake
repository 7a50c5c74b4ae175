# Run by CTest before the tests (see vantel_test_binary): lists the tests of
# one GoogleTest binary and registers each test suite as one CTest test that
# runs all the suite's tests in one process. Starting a checked test program
# costs far more than most single tests take, so one start a suite keeps the
# whole run short, while a failing suite still names the test that failed.
#
# Variables set by the caller: VANTEL_TEST_EXE (the binary), VANTEL_TEST_NAME
# (its short name, which qualifies the suite names), VANTEL_TEST_DIR (the
# working directory), VANTEL_TEST_ENV (environment for the runs) and
# VANTEL_TEST_CTEST_FILE (where the add_test lines are written).

cmake_policy(VERSION 3.20)

execute_process(COMMAND "${VANTEL_TEST_EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${VANTEL_TEST_DIR}"
                OUTPUT_VARIABLE _listing
                RESULT_VARIABLE _result
                TIMEOUT 60)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${VANTEL_TEST_EXE} failed (${_result}):\n${_listing}")
endif()

# Parameter values printed after '#' may hold any character: keep list
# separators and brackets out of the way before the listing is split.
string(REPLACE ";" "<semicolon>" _listing "${_listing}")
string(REPLACE "[" "<open>" _listing "${_listing}")
string(REPLACE "]" "<close>" _listing "${_listing}")
string(REPLACE "\n" ";" _lines "${_listing}")

set(_suites "")
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    if(_suite MATCHES "^DISABLED_")
      set(_suite "")
    endif()
  elseif(_line MATCHES "^  ([^ ]+)" AND NOT _suite STREQUAL "")
    # A suite is registered once it has a test that runs by default.
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT _suite IN_LIST _suites)
      list(APPEND _suites "${_suite}")
    endif()
  endif()
endforeach()

set(_content "")
foreach(_suite IN LISTS _suites)
  set(_name "${VANTEL_TEST_NAME}:${_suite}")
  string(APPEND _content
    "add_test([==[${_name}]==] [==[${VANTEL_TEST_EXE}]==] [==[--gtest_filter=${_suite}.*]==])\n"
    "set_tests_properties([==[${_name}]==] PROPERTIES WORKING_DIRECTORY [==[${VANTEL_TEST_DIR}]==]"
    " ENVIRONMENT [==[${VANTEL_TEST_ENV}]==])\n")
endforeach()
file(WRITE "${VANTEL_TEST_CTEST_FILE}" "${_content}")
