# The reliability tests: saves stopped part-way, on a full disk and in folders that cannot be
# written, checked against the files left on disk. They stand on the whole game.
bw_test(reliability kit core media level game editor shell)

# bw-save-stress: the writer and reader copies of the two-copies test (tests/scripts).
add_executable(bw-save-stress ${CMAKE_SOURCE_DIR}/tests/tools/save_stress.cpp
  $<TARGET_OBJECTS:bw_kit> $<TARGET_OBJECTS:bw_safe_file> $<TARGET_OBJECTS:bw_core>
  $<TARGET_OBJECTS:bw_media> $<TARGET_OBJECTS:bw_level>)
target_include_directories(bw-save-stress PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(bw-save-stress PRIVATE ${BW_WARNINGS})
target_link_libraries(bw-save-stress PRIVATE bw_kit_sdl PNG::PNG Threads::Threads)

# bw-flock-fails: a library preloaded into the game that makes every flock fail (ENOLCK), as on a
# network folder without locks (reliability_ten_copies.sh).
if(NOT WIN32)
  add_library(bw-flock-fails SHARED ${CMAKE_SOURCE_DIR}/tests/tools/flock_fails.c)
  set_tests_properties(script_reliability_ten_copies PROPERTIES ENVIRONMENT
    "${bw_script_environment};BW_FLOCK_FAILS=$<TARGET_FILE:bw-flock-fails>")
endif()

# bw-headless-seams: the headless runner with the tests' crash-safe writer and a hook that holds one
# save part-way (tests/tools/save_pause.cpp), for the race of two copies saving the best run
# (reliability_replay_race.sh). The game's own programs have no such hook.
if(NOT WIN32)
  add_executable(bw-headless-seams ${CMAKE_SOURCE_DIR}/src/shell/main/blastwick_headless.cpp
    ${CMAKE_SOURCE_DIR}/tests/tools/save_pause.cpp
    $<TARGET_OBJECTS:bw_kit> $<TARGET_OBJECTS:bw_safe_file_steps> $<TARGET_OBJECTS:bw_core>
    $<TARGET_OBJECTS:bw_media> $<TARGET_OBJECTS:bw_level> $<TARGET_OBJECTS:bw_game> $<TARGET_OBJECTS:bw_editor>
    $<TARGET_OBJECTS:bw_shell>)
  target_include_directories(bw-headless-seams PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(bw-headless-seams PRIVATE ${BW_WARNINGS})
  target_compile_definitions(bw-headless-seams PRIVATE BW_SAFE_WRITE_STEPS)
  target_link_libraries(bw-headless-seams PRIVATE bw_kit_null PNG::PNG Threads::Threads)
  add_dependencies(bw-headless-seams data)
  set_tests_properties(script_reliability_replay_race PROPERTIES ENVIRONMENT
    "${bw_script_environment};BW_HEADLESS_SEAMS=$<TARGET_FILE:bw-headless-seams>")
endif()
