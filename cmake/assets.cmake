# The game's pictures, font, sounds and music, made at build time by bw_assets from the text
# sources in data/art and data/music (and, for the sounds, from its own code) into graphics/,
# sound/ and music/ beside the programs.
file(GLOB bw_assets_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assets/*.cpp)
# It draws and writes files only: the kit without SDL (the null platform).
add_executable(bw_assets ${bw_assets_sources} $<TARGET_OBJECTS:bw_kit>)
target_include_directories(bw_assets PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(bw_assets PRIVATE ${BW_WARNINGS})
target_link_libraries(bw_assets PRIVATE bw_kit_null PNG::PNG Threads::Threads)

set(bw_art ${CMAKE_SOURCE_DIR}/data/art)
set(bw_graphics ${CMAKE_BINARY_DIR}/graphics)
set(bw_sound ${CMAKE_BINARY_DIR}/sound)

file(GLOB bw_sprite_sources CONFIGURE_DEPENDS ${bw_art}/sprites/*.txt)
set(bw_sprite_pictures "")
foreach(source ${bw_sprite_sources})
  get_filename_component(name ${source} NAME_WE)
  list(APPEND bw_sprite_pictures ${bw_graphics}/${name}.png)
endforeach()
add_custom_command(OUTPUT ${bw_sprite_pictures}
  COMMAND bw_assets sprites ${bw_art} ${bw_graphics}
  DEPENDS bw_assets ${bw_sprite_sources} ${bw_art}/palette.txt
  COMMENT "Drawing the tile and actor pictures")

add_custom_command(OUTPUT ${bw_graphics}/font.png ${bw_graphics}/font.dat
  COMMAND bw_assets font ${bw_art} ${bw_graphics}
  DEPENDS bw_assets ${bw_art}/font.txt
  COMMENT "Drawing the font sheet")

set(bw_digit_pictures "")
foreach(n RANGE 12)
  list(APPEND bw_digit_pictures ${bw_graphics}/num${n}.png)
endforeach()
add_custom_command(OUTPUT ${bw_digit_pictures}
  COMMAND bw_assets digits ${bw_art} ${bw_graphics}
  DEPENDS bw_assets ${bw_art}/digits.txt
  COMMENT "Drawing the status bar digits")

add_custom_command(OUTPUT ${bw_graphics}/title.png
  COMMAND bw_assets title ${bw_art} ${bw_graphics}
  DEPENDS bw_assets ${bw_art}/logo.txt ${bw_art}/bricks.txt ${bw_art}/palette.txt
  COMMENT "Drawing the title picture")

set(bw_sound_files "")
foreach(name fizz boom1 boom2 boom3 x2 x4 goldget die fail win drop menumove menuselect)
  list(APPEND bw_sound_files ${bw_sound}/${name}.wav)
endforeach()
add_custom_command(OUTPUT ${bw_sound_files}
  COMMAND bw_assets sounds ${bw_sound}
  DEPENDS bw_assets
  COMMENT "Making the sounds")

# The music: each written score in data/music played into one looping WAV file in music/.
set(bw_music ${CMAKE_BINARY_DIR}/music)
set(bw_music_files "")
foreach(piece menu level)
  set(score ${CMAKE_SOURCE_DIR}/data/music/${piece}.txt)
  add_custom_command(OUTPUT ${bw_music}/${piece}.wav
    COMMAND bw_assets music ${score} ${bw_music}/${piece}.wav
    DEPENDS bw_assets ${score}
    COMMENT "Playing the ${piece} theme from its score")
  list(APPEND bw_music_files ${bw_music}/${piece}.wav)
endforeach()

set(bw_all_pictures ${bw_sprite_pictures} ${bw_graphics}/font.png ${bw_graphics}/font.dat
  ${bw_digit_pictures} ${bw_graphics}/title.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/contact_sheet.png
  COMMAND bw_assets sheet ${bw_graphics} ${CMAKE_BINARY_DIR}/contact_sheet.png
  DEPENDS bw_assets ${bw_all_pictures}
  COMMENT "Laying out the contact sheet")

add_custom_target(assets DEPENDS ${bw_all_pictures} ${bw_sound_files} ${bw_music_files}
  ${CMAKE_BINARY_DIR}/contact_sheet.png)
add_dependencies(data assets)

bw_test(assets kit core media)
