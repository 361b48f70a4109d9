# Includes are written from the repository root ("crane2d/cocoa/CCObject.h"),
# but no target gets the root as an include path. Each folder is exposed
# through a folder of its own in the build tree holding one link, named like
# the folder, to the sources; a target sees only the folders exposed to it.

# shell_expose(NAME FOLDER): the exposure folder of FOLDER (a path below the
# repository root) in OUT_DIR of the caller, made on first use.
function(shell_expose out folder)
  set(dir ${CMAKE_BINARY_DIR}/exposed/${folder})
  get_filename_component(name ${folder} NAME)
  if(NOT EXISTS ${dir}/${name})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${dir}/${name} SYMBOLIC)
  endif()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# shell_warnings(TARGET): the project's own code builds without a warning;
# outside headers come in as system includes, so their warnings stay silent.
function(shell_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# shell_library(NAME [UNITY] LINKS deps...): one static library from every
# source under the calling folder. The libraries are declared lowest first (the
# layer list in the top CMakeLists.txt); a library's own code sees its folder
# and the folders of the libraries declared before it, never one above. Its
# users see its folder and, through its links, the folders of what it links.
# UNITY builds the sources eight to a unit, for a library whose sources each
# read most of its headers; file-level names then differ between its sources.
function(shell_library name)
  cmake_parse_arguments(ARG "UNITY" "" "LINKS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  shell_expose(own ${folder})
  get_property(below GLOBAL PROPERTY SHELL_LAYER_EXPOSURES)
  set_property(GLOBAL APPEND PROPERTY SHELL_LAYER_EXPOSURES ${own})
  set_property(GLOBAL APPEND PROPERTY SHELL_LAYERS "${name}=${folder}")
  set_property(GLOBAL PROPERTY SHELL_LINKS_${name} ${ARG_LINKS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(${name} STATIC ${sources})
    if(ARG_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    target_include_directories(${name} PUBLIC ${own} PRIVATE ${below})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    shell_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${own})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# shell_tool_folder(TARGET FOLDER): gives a test, benchmark or fuzz program the
# folder its own sources and helpers live in ("tests", "bench", "fuzz").
function(shell_tool_folder target folder)
  shell_expose(dir ${folder})
  target_include_directories(${target} PRIVATE ${dir})
  shell_warnings(${target})
endfunction()

# shell_test_support(NAME LINKS deps...): the test helpers of one layer, from
# the sources of the calling folder (tests/support/<library>/). LINKS names
# exactly what the helpers include: the library they serve, the libraries
# below it and the lower helper libraries.
function(shell_test_support name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  target_compile_definitions(${name} PRIVATE
    SHELL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SHELL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  shell_tool_folder(${name} tests)
endfunction()

# shell_test(NAME [ISOLATED] [SHARDS N] LINKS deps...): one GoogleTest program
# from every test source under the calling folder but those of a folder below
# holding a program of its own. It links the platform layer's test helpers
# (they hold main()) and the game's identity; LINKS adds the libraries and
# the higher test helpers (test_support_<library>) its sources include. Its
# cases run in one process per CTest test: NAME, or NAME.0 to NAME.<N-1> when
# they are dealt into N shards (tools/run_gtest.py, which also runs a failed
# case once more).
# ISOLATED gives each case a process of its own, for programs whose cases each
# launch the whole application.
function(shell_test name)
  cmake_parse_arguments(ARG "ISOLATED" "SHARDS" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${nested})
    get_filename_component(dir ${list} DIRECTORY)
    foreach(source ${sources})
      string(FIND "${source}" "${dir}/" at)
      if(at EQUAL 0)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support_hostkit test_support_identity ${ARG_LINKS} GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    SHELL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SHELL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  shell_tool_folder(${name} tests)
  # Test sources are built eight to a unit: they share their heavy headers
  # and templates, which is most of their cost. Names at file level must
  # therefore differ between a program's test files.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  set(mode "")
  if(ARG_ISOLATED)
    set(mode --isolated)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test ${name})
    if(ARG_SHARDS GREATER 1)
      set(test ${name}.${shard})
    endif()
    add_test(NAME ${test}
      COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/run_gtest.py ${mode}
              ${CMAKE_BINARY_DIR}/retried.txt ${shard} ${ARG_SHARDS} $<TARGET_FILE:${name}>
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    # A fresh build has no timings yet: the sharded (long) programs start first.
    set_tests_properties(${test} PROPERTIES TIMEOUT 900 COST ${ARG_SHARDS})
  endforeach()
endfunction()

# shell_layer_check(): a test that fails when a file includes a header of a
# library above its own, of a library its library does not link, or of
# another test folder than its own and the test helpers in tests/support.
function(shell_layer_check)
  get_property(layers GLOBAL PROPERTY SHELL_LAYERS)
  set(table "")
  foreach(entry ${layers})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 name)
    get_property(links GLOBAL PROPERTY SHELL_LINKS_${name})
    string(APPEND table "${entry}:${links}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${table}")
  add_test(NAME layers.includes
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_layers.py
            ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/layers.txt)
endfunction()
