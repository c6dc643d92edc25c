# Build helpers shared by every area. Each area folder owns a CMakeLists.txt that
# calls these, so areas can be added without touching a central list.

# annelid_library(<target> [DEPS <targets>...])
# A static library from every .cpp in the calling folder.
function(annelid_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  annelid_precompile(${target})
endfunction()

# The engine's component and field templates are in almost every game source;
# compiling them once per target instead of once per file saves build time, but
# each target's sanitized precompiled header takes hundreds of megabytes, so it
# is off unless asked for.
option(ANNELID_PCH "Precompile the common engine headers (about 15% less build time, several GB more disk)" OFF)
function(annelid_precompile target)
  if(ANNELID_PCH)
    target_precompile_headers(${target} PRIVATE
      <functional> <map> <memory> <string> <string_view> <vector>
      "${PROJECT_SOURCE_DIR}/src/host/core/registry.h"
      "${PROJECT_SOURCE_DIR}/src/host/core/scene.h")
  endif()
endfunction()

# annelid_test(<target> LABEL <label> [LIBS <targets>...])
# A GoogleTest program from every .cpp in the calling folder; each test case is
# its own ctest entry carrying the label, so `ctest -L <label>` picks an area.
function(annelid_test target)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a test folder being started
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  annelid_precompile(${target})
  if(ANNELID_PCH)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  endif()
  target_compile_definitions(${target} PRIVATE
    ANNELID_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    ANNELID_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# annelid_bench(<target> [LIBS <targets>...])
function(annelid_bench target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every direct subfolder of the calling folder that has a CMakeLists.txt.
# Grouping folders (host/) carry a CMakeLists.txt that calls this again.
function(annelid_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
