# rc_module(NAME DIR [RECURSIVE] [PRECOMPILED kind] DEPS ...): an OBJECT library of every .cpp
# under DIR (not recursive into folders that are modules of their own), built with the shared
# precompiled headers of that kind when given (see precompiled.cmake). A module with no sources
# yet is an INTERFACE target so the list above can name modules before they exist.
set(RC_ALL_MODULES "" CACHE INTERNAL "")
function(rc_module name dir)
  cmake_parse_arguments(M "RECURSIVE" "PRECOMPILED" "DEPS" ${ARGN})
  if(M_RECURSIVE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  endif()
  if(sources)
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC ROTORCITY_BUILD_PLATFORM="${ROTORCITY_BUILD_PLATFORM}")
    if(M_PRECOMPILED)
      rc_use_precompiled(${name} ${M_PRECOMPILED})
    endif()
    set(RC_ALL_MODULES ${RC_ALL_MODULES} ${name} CACHE INTERNAL "")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY RC_MODULE_DEPS_${name} ${M_DEPS})
endfunction()

# rc_link_modules(TARGET mod...): link object modules and, transitively, the object modules they
# depend on (object files do not travel through target_link_libraries on their own).
function(rc_collect out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    if(NOT item IN_LIST result AND TARGET ${item})
      list(APPEND result ${item})
      get_property(deps GLOBAL PROPERTY RC_MODULE_DEPS_${item})
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(rc_link_modules target)
  rc_collect(all ${ARGN})
  # An object library's objects join a target only when it is linked directly, so every
  # module of the closure is linked directly.
  target_link_libraries(${target} PRIVATE ${all})
endfunction()

# Mesa's software GL driver is unloaded when its display closes, which leaves its few
# process-lifetime allocations unreachable: LeakSanitizer then reports them from an unknown
# module, where no suppression can name them. Preloading the driver (after the sanitizer
# runtime, which must come first) keeps it loaded, so those allocations stay reachable and our
# own leaks are still reported.
set(RC_TEST_ENV_EXTRA "")
if(ROTORCITY_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
    OUTPUT_VARIABLE rc_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(RC_MESA_SWRAST swrast_dri.so
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
  if(IS_ABSOLUTE "${rc_asan_runtime}" AND EXISTS "${rc_asan_runtime}" AND RC_MESA_SWRAST)
    file(REAL_PATH "${rc_asan_runtime}" rc_asan_runtime)
    set(RC_TEST_ENV_EXTRA "LD_PRELOAD=${rc_asan_runtime}:${RC_MESA_SWRAST}")
  endif()
endif()

# rc_test(NAME DIR MODULES ...): one GoogleTest binary of every .cpp under tests/DIR.
function(rc_test name dir)
  cmake_parse_arguments(T "" "" "MODULES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  rc_link_modules(${name} ${T_MODULES})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  rc_use_precompiled(${name} tests)
  set(env
    "ROTORCITY_DATA_DIR=${CMAKE_BINARY_DIR}/testdata"
    "ROTORCITY_ROOT=${CMAKE_SOURCE_DIR}"
    "SDL_AUDIODRIVER=dummy"
    "ALSOFT_DRIVERS=null"
    ${RC_TEST_ENV_EXTRA})
  # gtest_discover_tests splits a list-valued ENVIRONMENT property into separate property
  # arguments, so only the first variable would arrive. The test launcher sets them instead; it
  # runs the discovery too, which then sees the same environment as the tests.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${env})
  # NO_PRETTY_VALUES: a parameter without a printer would put its raw bytes (pointers included)
  # into the test's name, which then changes from build to build.
  # Run from the build folder, so the baked assets are found where the game looks by default.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
