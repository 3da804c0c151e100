include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)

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
  # The window layer and the window folders above it build on Qt.
  if("ui" IN_LIST ARG_DEPS OR "Qt6::Widgets" IN_LIST ARG_DEPS)
    tinctor_precompile(${name} QT)
  else()
    tinctor_precompile(${name})
  endif()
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
  if("Qt6::Widgets" IN_LIST ARG_DEPS)
    tinctor_precompile(tests_${folder} QT GTEST)
  else()
    tinctor_precompile(tests_${folder} GTEST)
  endif()
  if(TINCTOR_TEST_SHARDS GREATER 0)
    # A few processes per program, each running its share of the cases: a process start under
    # the sanitizers (loading Qt, mapping shadow memory) costs more than most cases do.
    math(EXPR last "${TINCTOR_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME tests_${folder}.shard${shard} COMMAND tests_${folder})
      set_tests_properties(tests_${folder}.shard${shard} PROPERTIES ENVIRONMENT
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
