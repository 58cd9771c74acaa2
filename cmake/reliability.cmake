# The reliability tests: saves stopped part-way, on a full disk and in folders that cannot be
# written, checked against the files left on disk. They stand on the whole game.
bw_test(reliability kit media level game editor shell)

# bw-save-stress: the writer and reader copies of the two-copies test (tests/scripts).
add_executable(bw-save-stress ${CMAKE_SOURCE_DIR}/tests/tools/save_stress.cpp
  $<TARGET_OBJECTS:bw_kit> $<TARGET_OBJECTS:bw_safe_file> $<TARGET_OBJECTS:bw_media>
  $<TARGET_OBJECTS:bw_level>)
target_include_directories(bw-save-stress PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(bw-save-stress PRIVATE ${BW_WARNINGS})
target_link_libraries(bw-save-stress PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_MIXER PNG::PNG
  Threads::Threads)
