# The level converter, and the maps it makes from data/levels/map<N>.txt into maps/ beside the
# executables. The converter stands on the level code's format halves and the kit's file code
# only (no SDL).
add_executable(blastwick-levelconv
  ${CMAKE_SOURCE_DIR}/tools/levelconv/main.cpp
  ${CMAKE_SOURCE_DIR}/src/level/level_text.cpp
  ${CMAKE_SOURCE_DIR}/src/level/map_format.cpp
  ${CMAKE_SOURCE_DIR}/src/kit/files.cpp
  ${CMAKE_SOURCE_DIR}/src/kit/safe_file.cpp
  ${CMAKE_SOURCE_DIR}/src/kit/file_errors.cpp
  ${CMAKE_SOURCE_DIR}/src/kit/save_target.cpp)
target_include_directories(blastwick-levelconv PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(blastwick-levelconv PRIVATE ${BW_WARNINGS})

# The game writes edited levels and scores into maps/, so it exists even without any level.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/maps)

file(GLOB level_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/levels/map*.txt)
set(level_maps "")
foreach(level_text ${level_texts})
  get_filename_component(level_name ${level_text} NAME_WE)
  if(NOT level_name MATCHES "^map(0|[1-9][0-9]*)$")
    continue()
  endif()
  set(level_map ${CMAKE_BINARY_DIR}/maps/${level_name}.map)
  add_custom_command(OUTPUT ${level_map}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/maps
    COMMAND blastwick-levelconv ${level_text} ${level_map}
    DEPENDS blastwick-levelconv ${level_text}
    COMMENT "Level ${level_name}"
    VERBATIM)
  list(APPEND level_maps ${level_map})
endforeach()

add_custom_target(levels
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/maps
  DEPENDS ${level_maps})
# The converter is built even when no level asks for it: the tests and level authors use it.
add_dependencies(levels blastwick-levelconv)
add_dependencies(data levels)
