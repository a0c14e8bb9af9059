# qm_room_sources(VAR SUBFOLDER ROOMS...): every .cpp of <folder>/<room>/SUBFOLDER for each room,
# and of <folder>/SUBFOLDER itself, into VAR; a folder laid out in rooms builds as one target.
function(qm_room_sources var sub)
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/${sub}*.cpp)
  foreach(room ${ARGN})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${room}/${sub}*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# qm_std_pch(TARGET): the standard headers that most sources include, precompiled once for a
# target of several sources: they are nearly all of what each source's compiler reads.
function(qm_std_pch target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  if(count GREATER_EQUAL 4)
    target_precompile_headers(${target} PRIVATE <algorithm> <array> <atomic> <chrono> <cstddef>
      <cstdint> <cstdio> <cstdlib> <cstring> <deque> <filesystem> <functional> <map> <memory>
      <mutex> <optional> <string> <string_view> <utility> <vector>)
  endif()
endfunction()

# qm_library(NAME [LIBS ...] [ROOMS ...]): a static library of every .cpp in the calling folder and
# in its ROOMS subfolders; headers are included as "<folder>/<file>.h" from the source root.
function(qm_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;ROOMS" ${ARGN})
  qm_room_sources(sources "" ${ARG_ROOMS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  qm_std_pch(${name})
endfunction()

# qm_test_pch(): the test framework's headers, precompiled once for every test program (a program
# itself, so that its code model matches theirs).
function(qm_test_pch)
  if(TARGET qm_testpch)
    return()
  endif()
  set(main ${CMAKE_BINARY_DIR}/qm_testpch.cpp)
  file(WRITE ${main} "int main() { return 0; }\n")
  add_executable(qm_testpch ${main})
  target_link_libraries(qm_testpch PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(qm_testpch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# qm_tests(NAME [LIBS ...] [ROOMS ...] [ISOLATED suites ...] [LONG suites ...]): one GoogleTest
# executable of every .cpp in the calling folder's tests/ and in its ROOMS' tests/, each test suite
# registered with CTest on its own so that they run in parallel; each test of an ISOLATED suite runs
# in a process of its own. LONG suites take minutes: CTest starts them first, so that a parallel run
# does not end waiting on one of them, and gives them a longer time-out.
function(qm_tests name)
  if(NOT QM_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS;ROOMS;ISOLATED;LONG" ${ARGN})
  qm_room_sources(sources tests/ ${ARG_ROOMS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  qm_test_pch()
  target_precompile_headers(${name} REUSE_FROM qm_testpch)
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  string(REPLACE ";" "," isolated "${ARG_ISOLATED}")
  string(REPLACE ";" "," long "${ARG_LONG}")
  add_custom_command(TARGET ${name} POST_BUILD BYPRODUCTS ${suites} VERBATIM
                     COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D OUT=${suites}
                             -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D ISOLATED=${isolated} -D LONG=${long}
                             -P ${PROJECT_SOURCE_DIR}/cmake/QmTestSuites.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include} "if(EXISTS \"${suites}\")\n  include(\"${suites}\")\nelse()\n"
                        "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# qm_plugin(NAME [DESTINATION dir] [EXPORTS_ONLY] [LIBS ...]): a driver plug-in (a loadable module
# named NAME.so, no "lib") of every .cpp in the calling folder, linked to the core library and LIBS;
# into <build>/DRIVERS unless a destination is given (test plug-ins never go among the product's
# drivers). EXPORTS_ONLY: the version script NAME.map beside it keeps every symbol but its exports
# local, so static libraries that several plug-ins link never bind to each other's copies.
# The classes beside the export file NAME.cpp are compiled once, as the object library
# NAME_classes, which the plug-in's tests and fuzz targets link to look inside them.
function(qm_plugin name)
  cmake_parse_arguments(ARG "EXPORTS_ONLY" "DESTINATION" "LIBS" ${ARGN})
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION ${QM_DRIVERS_DIR})
  endif()
  set(exports ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(classes ${sources})
  list(REMOVE_ITEM classes ${exports})
  if(classes AND NOT classes STREQUAL sources)
    add_library(${name}_classes OBJECT ${classes})
    target_link_libraries(${name}_classes PUBLIC varkel ${ARG_LIBS})
    qm_std_pch(${name}_classes)
    add_library(${name} MODULE ${exports})
    target_link_libraries(${name} PRIVATE ${name}_classes)
  else()
    add_library(${name} MODULE ${sources})
    target_link_libraries(${name} PRIVATE varkel ${ARG_LIBS})
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${ARG_DESTINATION})
  if(ARG_EXPORTS_ONLY)
    set(map ${CMAKE_CURRENT_SOURCE_DIR}/${name}.map)
    target_link_options(${name} PRIVATE -Wl,--version-script=${map})
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
  endif()
endfunction()

# qm_plugin_tests(NAME DEFINE macro [CLASSES | SOURCES files...] [LIBS ...]): the tests of the
# plug-in NAME in the calling folder's tests/, linked with its simulator NAME_sim (when there is
# one), the core and the test kit. The macro names the built plug-in's path; CLASSES links in
# every class of the plug-in (NAME_classes), SOURCES compiles in the files named.
function(qm_plugin_tests name)
  cmake_parse_arguments(ARG "CLASSES" "DEFINE" "SOURCES;LIBS" ${ARGN})
  set(libs varkel qm_testsupport ${ARG_LIBS})
  # The classes go first, so that the core library still comes before the static libraries that
  # it holds too.
  if(ARG_CLASSES)
    list(PREPEND libs ${name}_classes)
  endif()
  if(TARGET ${name}_sim)
    list(APPEND libs ${name}_sim)
  endif()
  qm_tests(${name}_tests LIBS ${libs})
  if(NOT TARGET ${name}_tests)
    return()
  endif()
  if(ARG_SOURCES)
    target_sources(${name}_tests PRIVATE ${ARG_SOURCES})
  endif()
  add_dependencies(${name}_tests ${name})
  target_compile_definitions(${name}_tests PRIVATE ${ARG_DEFINE}="$<TARGET_FILE:${name}>")
endfunction()
