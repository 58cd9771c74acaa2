# The benchmark program: our rasterizer beside SDL2's software renderer and the memcpy floor, and
# the whole-program figures. Built with everything else (so it cannot rot), run only by the
# `bench` target.

# No allocation per frame, and the rasterizer's fast paths against its general one.
bw_test(perf SOLUTIONS kit core media level game editor shell)

# Google Benchmark is optional: without it the game and the tests build as ever, without this
# program. It starts the headless program with fork and wait, so Windows goes without it too.
find_package(benchmark QUIET)
if(NOT benchmark_FOUND OR WIN32)
  message(STATUS "No Google Benchmark, or Windows: no blastwick-bench")
  return()
endif()

file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
add_executable(blastwick-bench ${bench_sources})
target_include_directories(blastwick-bench PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
target_compile_options(blastwick-bench PRIVATE ${BW_WARNINGS})
target_compile_definitions(blastwick-bench PRIVATE BW_BUILD_DIR="${CMAKE_BINARY_DIR}")
target_link_libraries(blastwick-bench PRIVATE blastwick_game bw_kit_sdl benchmark::benchmark)
# The game's calls of the kit's drawing functions go through the recorder in bench/record.cpp
# (mangled names of the declarations in src/kit/kit.h).
set(bench_wrapped
  _Z16setViewTransformffffb
  _Z12presentFramebb
  _Z13drawImageRectP8KitImageffffiibb
  _Z20drawImageRectBlendedP8KitImageffffiibb
  _Z15drawImageRectExP8KitImageffffiifffbb
  _Z8fillRectffffffff
  _Z13showKeptLayerv)
foreach(symbol ${bench_wrapped})
  target_link_options(blastwick-bench PRIVATE "LINKER:--wrap=${symbol}")
endforeach()
add_dependencies(blastwick-bench data blastwick-headless)

add_custom_target(bench
  COMMAND ${CMAKE_COMMAND} -E env BW_BUILD=${CMAKE_BINARY_DIR} $<TARGET_FILE:blastwick-bench>
  DEPENDS blastwick-bench blastwick-headless
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  USES_TERMINAL
  COMMENT "Benchmarks (takes about a minute)")
