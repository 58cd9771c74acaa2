# The game as a web page (BW_WEB_PAGE with the Emscripten toolchain; `make web`): build-web/ holds
# index.html, blastwick.js, blastwick.wasm and blastwick.data (the shipped data, preloaded), which
# any static web server can serve.
#
# The data are the ones a native build made (BW_LINUX_BUILD), the very files a package ships, so
# the page plays the same levels, pictures and sounds to the byte.
#
# The screens nest by call and wait in loops of their own (the menu runs a level, the editor its
# play-test), so the program keeps its shape and sleeps through Emscripten's ASYNCIFY: every wait of
# the frame pacing gives the browser its turn. The picture is drawn by our own rasterizer and handed
# to the canvas by SDL's software renderer, 800 x 600; the page scales the canvas.
if(NOT BW_LINUX_BUILD)
  message(FATAL_ERROR "The web page needs BW_LINUX_BUILD, a native build folder with the data made")
endif()
include(${CMAKE_SOURCE_DIR}/cmake/package/shipped_data.cmake)

set(bw_page_data ${CMAKE_BINARY_DIR}/page-data)
set(bw_page_sources ${CMAKE_SOURCE_DIR}/packaging/web)
# The shipped files as they are now; a change to one relinks the page (its package is made then).
set(bw_page_data_files "")
foreach(folder ${BW_SHIPPED_FOLDERS})
  foreach(glob ${BW_SHIPPED_${folder}})
    file(GLOB files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${BW_LINUX_BUILD}/${folder}/${glob}")
    list(APPEND bw_page_data_files ${files})
  endforeach()
endforeach()
add_custom_target(page-data
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${bw_page_data}
  COMMAND ${CMAKE_COMMAND} -DFROM=${BW_LINUX_BUILD} -DTO=${bw_page_data}
    -P ${CMAKE_SOURCE_DIR}/cmake/package/copy_shipped.cmake
  # The desktop icon is the tab's too.
  COMMAND ${CMAKE_COMMAND} -E copy ${BW_LINUX_BUILD}/icons/hicolor/32x32/apps/blastwick.png
    ${CMAKE_BINARY_DIR}/icon.png
  COMMENT "Gathering the page's data")

set_target_properties(blastwick PROPERTIES SUFFIX .js)
add_dependencies(blastwick page-data)
target_link_options(blastwick PRIVATE
  # The screens' own loops sleep between frames and the browser runs meanwhile.
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  # Two framebuffers, the kept pictures and the sounds are more than the first 16 MB.
  -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1
  # "Exit Game" ends the program: the page then says so (packaging/web/page.js).
  -sEXIT_RUNTIME=1 -sENVIRONMENT=web
  # SDL's audio for the browser calls two functions of Emscripten's runtime (named in a file: a
  # '$' would not come through the build tool's quoting whole).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${bw_page_sources}/runtime_functions.json
  # The player's folder lives in the browser's IndexedDB.
  -lidbfs.js
  "SHELL:--preload-file ${bw_page_data}@/blastwick"
  "SHELL:--pre-js ${bw_page_sources}/runtime.js")
set_property(TARGET blastwick APPEND PROPERTY LINK_DEPENDS ${bw_page_sources}/runtime.js
  ${bw_page_sources}/runtime_functions.json
  ${bw_page_data_files})

# The page itself and its script, beside the program.
foreach(file index.html page.js page.css)
  configure_file(${bw_page_sources}/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
