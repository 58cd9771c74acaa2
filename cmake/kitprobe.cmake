# The kit's own extra programs: a small window probe for the SDL2 backend's whole-program test,
# and the mixer test, which must run in a binary that never selects the headless backend.
add_executable(kit_window_probe ${CMAKE_SOURCE_DIR}/tests/probe/kit_window_probe.cpp
  $<TARGET_OBJECTS:bw_kit>)
target_include_directories(kit_window_probe PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(kit_window_probe PRIVATE ${BW_WARNINGS})
target_link_libraries(kit_window_probe PRIVATE bw_kit_sdl PNG::PNG)

bw_test(kit_sound kit)
if(WIN32)
  # The mixer test reads the process's peak memory (GetProcessMemoryInfo).
  target_link_libraries(test_kit_sound PRIVATE psapi)
endif()
