# Every library comes from Debian's packages; ./rotorcity installs them when missing.
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(GTest CONFIG REQUIRED)

# Bullet's config file gives relative paths; the find module gives usable ones.
find_package(Bullet REQUIRED)
add_library(rc_bullet INTERFACE)
target_include_directories(rc_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(rc_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(rc_graphics INTERFACE)
target_link_libraries(rc_graphics INTERFACE SDL2::SDL2 PkgConfig::EPOXY OpenGL::OpenGL OpenGL::EGL)
target_include_directories(rc_graphics SYSTEM INTERFACE /usr/include/stb)

if(ROTORCITY_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
