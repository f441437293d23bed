# rotmarch_module(NAME DIRS dir... DEPS lib...): a shared library from every .cpp under the folders.
function(rotmarch_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    set(stub "${CMAKE_BINARY_DIR}/empty/${name}.cpp")
    file(WRITE "${stub}" "// ${name} has no sources yet\nnamespace { [[maybe_unused]] int placeholder = 0; }\n")
    set(srcs "${stub}")
  endif()
  add_library(${name} ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# rotmarch_tests(NAME DIR LABEL DEPS...): one GoogleTest executable from every .cpp under DIR.
function(rotmarch_tests name dir label)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  set(env "")
  if(ROTMARCH_SANITIZE AND label STREQUAL "render")
    # Mesa's drivers are loaded and unloaded at run time and keep a few allocations for the
    # process; the leak checker cannot tell those from ours, so it stays off for GL tests only.
    set(env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "${env}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# rotmarch_bench(NAME DIR DEPS...): one Google Benchmark executable from every .cpp under DIR.
function(rotmarch_bench name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
endfunction()
