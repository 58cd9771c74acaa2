# bw-png-tool: a test helper that reads pixels of screenshots and writes small solid pictures for
# the whole-program tests' own data folders.
add_executable(bw-png-tool ${CMAKE_SOURCE_DIR}/tests/tools/png_tool.cpp $<TARGET_OBJECTS:bw_kit>)
target_include_directories(bw-png-tool PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(bw-png-tool PRIVATE ${BW_WARNINGS})
target_link_libraries(bw-png-tool PRIVATE bw_kit_null PNG::PNG Threads::Threads)
