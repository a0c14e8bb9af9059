# Run after a test program is built: lists its tests and writes OUT, the CTest file that registers
# one test per suite (one process runs the whole suite), or one per test for the suites named in
# ISOLATED, whose tests share process-wide state that each needs fresh.
#   cmake -D EXE=... -D OUT=... -D WORKDIR=... -D ISOLATED=a,b -D LONG=c,d -P QmTestSuites.cmake
# LONG suites get a high cost, which CTest starts first, and a time-out of 10 minutes.
# Starting a sanitized test program costs more than most tests do, so a suite a process keeps the
# run short while CTest still runs the suites in parallel.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" ISOLATED "${ISOLATED}")
string(REPLACE "," ";" LONG "${LONG}")
execute_process(COMMAND ${EXE} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

# The comments giving parameters may hold list separators or brackets; names hold neither.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite ${CMAKE_MATCH_1})
    if(NOT suite IN_LIST ISOLATED)
      set(long "")
      if(suite IN_LIST LONG)
        set(long " COST 1000 TIMEOUT 600")
      endif()
      string(APPEND text "add_test([=[${suite}]=] ${EXE} [==[--gtest_filter=${suite}.*]==])\n"
                         "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY ${WORKDIR}${long})\n")
    endif()
  elseif(line MATCHES "^  ([^ ]+)" AND suite IN_LIST ISOLATED)
    set(test ${suite}.${CMAKE_MATCH_1})
    string(APPEND text "add_test([=[${test}]=] ${EXE} [==[--gtest_filter=${test}]==])\n"
                       "set_tests_properties([=[${test}]=] PROPERTIES WORKING_DIRECTORY ${WORKDIR} "
                       "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endif()
endforeach()
file(WRITE ${OUT} "${text}")
