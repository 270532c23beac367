# Precompiled headers: the test programs, the heaviest files to compile (the test framework's
# macros over the engine's headers), share one compiled header of the test framework with the
# standard, GLM and JSON headers (cmake/precompiled_tests.h); the physics module gets the physics
# library's (cmake/precompiled_physics.h). Each is built once by a small object library of its own
# and reused by every target of its kind.
#
# The game's own modules go without: g++ 12 loses the system-header mark of the standard headers
# inside a precompiled header, so its known false -Warray-bounds reports on string
# concatenation, which that mark keeps quiet, would fill the build's output. For the same reason
# the test programs turn off -Wdangling-else, which the test framework's assertion macros trip
# once they come from a precompiled header. ROTORCITY_PCH=OFF turns them off
# (to check that every file includes what it uses).
option(ROTORCITY_PCH "Use precompiled headers" ON)

# rc_use_precompiled(TARGET code|tests|physics): TARGET reuses the shared header of that kind. The
# shared targets are made on first use, so they get the compile options set before then.
function(rc_use_precompiled target kind)
  if(NOT ROTORCITY_PCH)
    return()
  endif()
  set(pch rc_precompiled_${kind})
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT ${CMAKE_SOURCE_DIR}/cmake/precompiled.cpp)
    target_include_directories(${pch} PRIVATE ${CMAKE_SOURCE_DIR})
    # No definitions of its own: the compiler refuses a header built with a macro that a target
    # using it lacks, while the targets' own macros (ROTORCITY_BUILD_PLATFORM) do not matter to
    # library headers.
    if(kind STREQUAL "tests")
      target_link_libraries(${pch} PRIVATE GTest::gtest GTest::gmock glm::glm
        nlohmann_json::nlohmann_json)
    elseif(kind STREQUAL "physics")
      target_link_libraries(${pch} PRIVATE rc_bullet glm::glm nlohmann_json::nlohmann_json)
    else()
      target_link_libraries(${pch} PRIVATE glm::glm nlohmann_json::nlohmann_json)
    endif()
    target_precompile_headers(${pch} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/precompiled_${kind}.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  if(kind STREQUAL "tests")
    target_compile_options(${target} PRIVATE -Wno-dangling-else)
  endif()
endfunction()
