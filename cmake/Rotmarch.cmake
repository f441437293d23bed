# The .cpp files under the folders, into `out`. Globbing is done at configure time; so that a
# source that is added, removed or renamed is still picked up, every globbed folder is an input of
# the configure (a folder's time changes when an entry in it does). Unlike CONFIGURE_DEPENDS this
# costs nothing on a build where no folder changed.
function(rotmarch_glob_sources out)
  set(srcs "")
  set(dirs "")
  foreach(dir ${ARGN})
    set(top "${CMAKE_SOURCE_DIR}/${dir}")
    if(NOT IS_DIRECTORY "${top}")
      # Not there yet: the folder that would hold it changes when it is made.
      get_filename_component(top "${top}" DIRECTORY)
      list(APPEND dirs "${top}")
      continue()
    endif()
    file(GLOB_RECURSE found "${top}/*.cpp")
    list(APPEND srcs ${found})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${top}/*")
    list(APPEND dirs "${top}")
    foreach(entry ${entries})
      if(IS_DIRECTORY "${entry}")
        list(APPEND dirs "${entry}")
      endif()
    endforeach()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${dirs})
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# rotmarch_module(NAME DIRS dir... DEPS lib...): a shared library from every .cpp under the folders.
function(rotmarch_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  rotmarch_glob_sources(srcs ${M_DIRS})
  if(NOT srcs)
    # Written only when it differs, so a configure does not make the library stale.
    set(stub "${CMAKE_BINARY_DIR}/empty/${name}.cpp")
    file(CONFIGURE OUTPUT "${stub}"
      CONTENT "// ${name} has no sources yet\nnamespace { [[maybe_unused]] int placeholder = 0; }\n")
    set(srcs "${stub}")
  endif()
  add_library(${name} ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# rotmarch_tests(NAME DIR LABEL DEPS...): one GoogleTest executable from every .cpp under DIR.
function(rotmarch_tests name dir label)
  rotmarch_glob_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # The GL tests load Mesa's drivers as the game does: the same suppressions, and the drivers
  # kept mapped so that the leak checker sees what they hold.
  rotmarch_lsan_defaults(${name})
  set(env "")
  if(ROTMARCH_TSAN)
    # Every report is kept (the exit code fails the test); a lock-order report shows both stacks.
    set(env "TSAN_OPTIONS=second_deadlock_stack=1")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "${env}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# rotmarch_bench(NAME DIR DEPS...): one Google Benchmark executable from every .cpp under DIR.
function(rotmarch_bench name dir)
  rotmarch_glob_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  rotmarch_lsan_defaults(${name})
endfunction()

# Builds the leak checker's suppressions (cmake/lsan.supp: allocations the GL driver, SDL and the
# font libraries keep for the process) into a program of the sanitizer build.
function(rotmarch_lsan_defaults target)
  if(NOT ROTMARCH_SANITIZE)
    return()
  endif()
  set(supp "${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
  file(READ "${supp}" ROTMARCH_LSAN_SUPPRESSIONS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${supp}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_lsan_defaults.cpp")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/LsanDefaults.cpp.in" "${out}" @ONLY)
  target_sources(${target} PRIVATE "${out}")
endfunction()
