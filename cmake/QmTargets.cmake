# qm_library(NAME [LIBS ...]): a static library of every .cpp in the calling folder; headers are
# included as "<folder>/<file>.h" from the source root.
function(qm_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# qm_tests(NAME [LIBS ...]): one GoogleTest executable of every .cpp in the calling folder's tests/,
# each test registered with CTest on its own so that they run in parallel.
function(qm_tests name)
  if(NOT QM_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# qm_plugin(NAME [DESTINATION dir] [EXPORTS_ONLY]): a driver plug-in (a loadable module named
# NAME.so, no "lib") of every .cpp in the calling folder, linked to the core library; into
# <build>/DRIVERS unless a destination is given (test plug-ins never go among the product's
# drivers). EXPORTS_ONLY: the version script NAME.map beside it keeps every symbol but its exports
# local, so static libraries that several plug-ins link never bind to each other's copies.
function(qm_plugin name)
  cmake_parse_arguments(ARG "EXPORTS_ONLY" "DESTINATION" "" ${ARGN})
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION ${QM_DRIVERS_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} MODULE ${sources})
  target_link_libraries(${name} PRIVATE varkel)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${ARG_DESTINATION})
  if(ARG_EXPORTS_ONLY)
    set(map ${CMAKE_CURRENT_SOURCE_DIR}/${name}.map)
    target_link_options(${name} PRIVATE -Wl,--version-script=${map})
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
  endif()
endfunction()

# qm_plugin_classes(VAR FOLDER NAME): the sources of the plug-in NAME in FOLDER without its export
# file NAME.cpp, for tests and fuzz targets that compile its classes to look inside them.
function(qm_plugin_classes var folder name)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/${name}\\.cpp$")
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# qm_plugin_tests(NAME DEFINE macro [CLASSES | SOURCES files...] [LIBS ...]): the tests of the
# plug-in NAME in the calling folder's tests/, linked with its simulator NAME_sim (when there is
# one), the core and the test kit. The macro names the built plug-in's path; CLASSES compiles in
# every class of the plug-in, SOURCES the files named.
function(qm_plugin_tests name)
  cmake_parse_arguments(ARG "CLASSES" "DEFINE" "SOURCES;LIBS" ${ARGN})
  set(libs varkel qm_testsupport ${ARG_LIBS})
  if(TARGET ${name}_sim)
    list(APPEND libs ${name}_sim)
  endif()
  qm_tests(${name}_tests LIBS ${libs})
  if(NOT TARGET ${name}_tests)
    return()
  endif()
  if(ARG_CLASSES)
    qm_plugin_classes(classes ${CMAKE_CURRENT_SOURCE_DIR} ${name})
    target_sources(${name}_tests PRIVATE ${classes})
  endif()
  if(ARG_SOURCES)
    target_sources(${name}_tests PRIVATE ${ARG_SOURCES})
  endif()
  add_dependencies(${name}_tests ${name})
  target_compile_definitions(${name}_tests PRIVATE ${ARG_DEFINE}="$<TARGET_FILE:${name}>")
endfunction()
