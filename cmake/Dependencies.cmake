# Third-party libraries, all from Debian packages. Their headers are system
# headers so our warning flags do not apply to them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)

add_library(vorn_glm INTERFACE)
target_include_directories(vorn_glm SYSTEM INTERFACE /usr/include)
target_compile_definitions(vorn_glm INTERFACE GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)

# Debian's Bullet CMake config is broken; pkg-config works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Recast/Detour ship headers and libraries only.
add_library(vorn_recast INTERFACE)
target_include_directories(vorn_recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(vorn_recast INTERFACE Recast Detour DetourCrowd)

if(VORN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VORN_BENCH)
  find_package(benchmark REQUIRED)
endif()
