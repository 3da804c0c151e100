include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)

# tinctor_unity(<target>): with TINCTOR_UNITY on, a target's sources (the libraries', the
# programs' and the test programs') are compiled a few at a time as one file. Each file then no
# longer repeats the parsing of the headers and the code of the templates and inline functions
# the others use too (under the sanitizers that code generation, not parsing, is most of a
# file's time). Files whose file-scope names would meet a neighbour's are kept apart with the
# SKIP_UNITY_BUILD_INCLUSION source property (cmake/UnityApart.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/UnityApart.cmake)
function(tinctor_unity target)
  if(NOT TINCTOR_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TINCTOR_UNITY_BATCH})
  # An entry with a * stands for every file its pattern matches (the * within one folder).
  set(patterns "")
  foreach(entry ${TINCTOR_UNITY_APART})
    if(entry MATCHES "\\*")
      string(REPLACE "." "\\." regex "${entry}")
      string(REPLACE "*" "[^/]*" regex "${regex}")
      list(APPEND patterns "^${regex}$")
    endif()
  endforeach()
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    set(apart OFF)
    if(relative IN_LIST TINCTOR_UNITY_APART)
      set(apart ON)
    endif()
    foreach(pattern ${patterns})
      if(relative MATCHES "${pattern}")
        set(apart ON)
      endif()
    endforeach()
    if(apart)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# tinctor_window_code_options(<target>): TINCTOR_WINDOW_CODE_FLAGS on a window target's sources.
# The test script compiles the windows without optimisation: their code places controls and
# answers clicks, while the searches and loops they call live in the engine, which keeps its
# optimisation. Every target that takes the Qt precompiled header must have them alike.
function(tinctor_window_code_options target)
  tinctor_code_options(${target} "${TINCTOR_WINDOW_CODE_FLAGS}")
endfunction()

# tinctor_code_options(<target> <options>): the options, given as one command-line string, on
# the target's own sources.
function(tinctor_code_options target options)
  if(options)
    separate_arguments(list UNIX_COMMAND "${options}")
    target_compile_options(${target} PRIVATE ${list})
  endif()
endfunction()

# One static library per source folder, its sources found by glob so that adding a file
# needs no edit of the build files. RECURSE takes the sources of the folder's subfolders too
# (the engine keeps its concerns in subfolders of one library).
function(tinctor_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tinctor_unity(${name})
  # The window layer and the window folders above it build on Qt.
  if("ui" IN_LIST ARG_DEPS OR "Qt6::Widgets" IN_LIST ARG_DEPS)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    tinctor_window_code_options(${name})
    tinctor_precompile(${name} QT)
  else()
    tinctor_precompile(${name})
  endif()
endfunction()

# tinctor_test_code_options(<target>): TINCTOR_TEST_CODE_FLAGS on a test or benchmark program's
# own sources (not the libraries they test). The test script compiles them without optimisation:
# their code is fixtures and checks, which run in a moment either way, while optimising them
# under the sanitizers took most of the build.
function(tinctor_test_code_options target)
  tinctor_code_options(${target} "${TINCTOR_TEST_CODE_FLAGS}")
endfunction()

# One GoogleTest program per test folder, its subfolders included.
function(tinctor_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${folder} ${sources})
  target_link_libraries(tests_${folder} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gtest_main)
  tinctor_unity(tests_${folder})
  tinctor_test_code_options(tests_${folder})
  if("Qt6::Widgets" IN_LIST ARG_DEPS)
    tinctor_precompile(tests_${folder} QT GTEST)
  else()
    tinctor_precompile(tests_${folder} GTEST)
  endif()
  if(TINCTOR_TEST_SHARDS GREATER 0)
    # A few processes per program, each running its share of the cases: a process start under
    # the sanitizers (loading Qt, mapping shadow memory) costs more than most cases do.
    # The programs with the most sources start first (COST), so that on two cores a long shard
    # does not start last while the other core has nothing left to run.
    math(EXPR last "${TINCTOR_TEST_SHARDS} - 1")
    list(LENGTH sources cost)
    foreach(shard RANGE ${last})
      add_test(NAME tests_${folder}.shard${shard} COMMAND tests_${folder})
      set_tests_properties(tests_${folder}.shard${shard} PROPERTIES COST ${cost} ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;TINCTOR_BUILD_DIR=${PROJECT_BINARY_DIR};GTEST_TOTAL_SHARDS=${TINCTOR_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    return()
  endif()
  # One ctest test per case (the default, for picking cases by name). Two properties, not one
  # list: the discovered tests' property list would split a list value at its semicolon and
  # drop the second variable.
  gtest_discover_tests(tests_${folder} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "TINCTOR_BUILD_DIR=set:${PROJECT_BINARY_DIR}")
endfunction()
