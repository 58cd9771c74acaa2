# The layering rule, proved: a file of the game layer that includes a shell header must not
# compile. The probe is built only by its test; the test passes when the compiler names the
# missing header (GCC, Clang and MSVC word it differently).
add_library(bw_layering_probe OBJECT EXCLUDE_FROM_ALL
  ${CMAKE_SOURCE_DIR}/tests/layering/upward_include.cpp)
target_include_directories(bw_layering_probe PRIVATE ${BW_LAYER_ROOT_game})
if(NOT BW_LAYER_ROOT_game STREQUAL "${CMAKE_SOURCE_DIR}/src")
  add_test(NAME layering_upward_include_fails
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target bw_layering_probe)
  set_tests_properties(layering_upward_include_fails PROPERTIES RESOURCE_LOCK build_folder
    PASS_REGULAR_EXPRESSION
    "shell/menu\\.h: No such file|'shell/menu\\.h' file not found|open include file: 'shell/menu\\.h'")
endif()
