# Every fuzz target is also built here, with the ordinary compiler and a small main that replays
# inputs instead of the fuzzing engine: each test run feeds it the inputs kept under
# fuzz/regressions/<target>/ (every finding stays there) and the build's own files of its kind.
# The fuzzing itself (clang, libFuzzer) is scripts/fuzz, in a build folder of its own.
set(bw_fuzz_dir ${CMAKE_SOURCE_DIR}/fuzz)
set(bw_fuzz_inputs_map ${CMAKE_BINARY_DIR}/maps)
set(bw_fuzz_inputs_png ${CMAKE_BINARY_DIR}/graphics)
set(bw_fuzz_inputs_wav ${CMAKE_BINARY_DIR}/sound)
set(bw_fuzz_inputs_rpl ${CMAKE_BINARY_DIR}/demo)
# What every target shares is compiled once.
add_library(bw_fuzz_replay OBJECT ${bw_fuzz_dir}/fuzz_world.cpp ${bw_fuzz_dir}/replay_main.cpp)
target_include_directories(bw_fuzz_replay PRIVATE ${bw_fuzz_dir} ${CMAKE_SOURCE_DIR}/src)
target_compile_options(bw_fuzz_replay PRIVATE ${BW_WARNINGS})
foreach(target map highscore font png wav script rpl)
  add_executable(fuzz_replay_${target} ${bw_fuzz_dir}/${target}_fuzz.cpp
    $<TARGET_OBJECTS:bw_fuzz_replay>)
  target_include_directories(fuzz_replay_${target} PRIVATE ${bw_fuzz_dir})
  target_compile_options(fuzz_replay_${target} PRIVATE ${BW_WARNINGS})
  # The sound file's target loads samples on a real mixer (SDL's dummy driver): the SDL2 half.
  target_link_libraries(fuzz_replay_${target} PRIVATE blastwick_game bw_kit_sdl)
  add_dependencies(fuzz_replay_${target} data)
  add_test(NAME fuzz_replay_${target}
    COMMAND ${BW_WITH_SCRATCH_HOME} ${CMAKE_CROSSCOMPILING_EMULATOR}
      $<TARGET_FILE:fuzz_replay_${target}> ${bw_fuzz_dir}/regressions/${target}
      ${bw_fuzz_inputs_${target}})
  set_tests_properties(fuzz_replay_${target} PROPERTIES
    ENVIRONMENT "BW_FUZZ_DATA=${CMAKE_BINARY_DIR};SDL_AUDIODRIVER=dummy" TIMEOUT 600
    FIXTURES_REQUIRED solutions)
endforeach()
