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
# Beside it, shipped/ holds a pristine read-only copy of every level, made from the level text
# like the one in maps/ but never written by the game: the editor loads a replaced level back
# from there. The converter writes into a staging folder first, since a read-only file cannot be
# written over.
set(bw_shipped ${CMAKE_BINARY_DIR}/shipped)
set(bw_shipped_staging ${CMAKE_BINARY_DIR}/shipped-staging)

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
  add_custom_command(OUTPUT ${bw_shipped}/${level_name}.map
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bw_shipped_staging} ${bw_shipped}
    COMMAND blastwick-levelconv ${level_text} ${bw_shipped_staging}/${level_name}.map
    COMMAND ${CMAKE_COMMAND} -DFROM=${bw_shipped_staging}/${level_name}.map -DTO=${bw_shipped}
      -P ${CMAKE_SOURCE_DIR}/cmake/levels/read_only_copy.cmake
    DEPENDS blastwick-levelconv ${level_text} ${CMAKE_SOURCE_DIR}/cmake/levels/read_only_copy.cmake
    COMMENT "Shipped copy of level ${level_name}"
    VERBATIM)
  list(APPEND level_maps ${bw_shipped}/${level_name}.map)
endforeach()

add_custom_target(levels
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/maps
  DEPENDS ${level_maps})
# The converter is built even when no level asks for it: the tests and level authors use it.
add_dependencies(levels blastwick-levelconv)
add_dependencies(data levels)
