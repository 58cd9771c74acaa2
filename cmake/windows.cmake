# Windows: the DLLs the programs need are copied beside them (the build folder is a portable game
# folder, and the tests under Wine find them there), and `blastwick-zip` packs the portable game:
# build-folder/blastwick-<version>-windows-x64.zip with the game, its DLLs, the shipped data
# (cmake/package/shipped_data.cmake) and a README whose keys are README.md's own key tables.
if(NOT WIN32)
  return()
endif()

set(bw_runtime_dlls "")
# The libraries the game links: SDL2, SDL2_mixer, libpng (zlib is inside it).
foreach(dll SDL2.dll SDL2_mixer.dll libpng16.dll)
  find_file(bw_dll_${dll} ${dll} PATH_SUFFIXES bin NO_CACHE)
  if(bw_dll_${dll})
    list(APPEND bw_runtime_dlls ${bw_dll_${dll}})
  endif()
endforeach()
# mingw-w64's C++ runtime.
if(MINGW)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${found}" AND EXISTS "${found}")
      list(APPEND bw_runtime_dlls ${found})
    else()
      # libwinpthread lives with the target's own libraries, not the compiler's.
      find_file(bw_dll_${dll} ${dll} PATHS /usr/${BW_MINGW_HOST}/lib PATH_SUFFIXES bin NO_CACHE)
      if(bw_dll_${dll})
        list(APPEND bw_runtime_dlls ${bw_dll_${dll}})
      endif()
    endif()
  endforeach()
endif()
file(COPY ${bw_runtime_dlls} DESTINATION ${CMAKE_BINARY_DIR})

set(bw_zip_name blastwick-${PROJECT_VERSION}-windows-x64)
set(bw_zip_folder ${CMAKE_BINARY_DIR}/zip/${bw_zip_name})
set(bw_runtime_names "")
foreach(dll ${bw_runtime_dlls})
  get_filename_component(name ${dll} NAME)
  list(APPEND bw_runtime_names ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(blastwick-zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${bw_zip_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:blastwick> ${bw_runtime_names} ${bw_zip_folder}
  COMMAND ${CMAKE_COMMAND} -DFROM=${CMAKE_BINARY_DIR} -DTO=${bw_zip_folder}
    -P ${CMAKE_SOURCE_DIR}/cmake/package/copy_shipped.cmake
  COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_SOURCE_DIR}/README.md
    -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in -DOUT=${bw_zip_folder}/README.txt
    -P ${CMAKE_SOURCE_DIR}/cmake/package/player_readme.cmake
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${bw_zip_name}.zip
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
    ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${bw_zip_name}.zip --format=zip ${bw_zip_name}
  DEPENDS blastwick data solutions ${CMAKE_SOURCE_DIR}/README.md
    ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in
  COMMENT "Packing ${bw_zip_name}.zip"
  VERBATIM)

# The same bytes as the Linux build (BW_LINUX_BUILD, made by `make build` before `make test-windows`).
if(BW_LINUX_BUILD)
  add_test(NAME windows_same_bytes_as_linux
    COMMAND ${BW_WITH_SCRATCH_HOME} bash ${CMAKE_SOURCE_DIR}/tests/windows/same_bytes.sh)
  set_tests_properties(windows_same_bytes_as_linux PROPERTIES
    ENVIRONMENT "${bw_script_environment};BW_LINUX_BUILD=${BW_LINUX_BUILD}" TIMEOUT 1500
    FIXTURES_REQUIRED solutions)
endif()

# The game in a real window under Wine, compared with the Windows runner's frames. Alone, since it
# needs a Wine server whose desktop draws on its own X display.
add_test(NAME windows_wine_window
  COMMAND ${BW_WITH_SCRATCH_HOME} bash ${CMAKE_SOURCE_DIR}/tests/windows/wine_window.sh)
set_tests_properties(windows_wine_window PROPERTIES
  ENVIRONMENT "${bw_script_environment};BW_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
  SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 300)

# The zip holds what `make install` puts in place, its README lists README.md's keys, and its game
# folder plays the menu's demo.
add_test(NAME windows_zip_contents
  COMMAND ${BW_WITH_SCRATCH_HOME} bash ${CMAKE_SOURCE_DIR}/tests/windows/zip_contents.sh)
set_tests_properties(windows_zip_contents PROPERTIES
  ENVIRONMENT "${bw_script_environment};BW_CMAKE=${CMAKE_COMMAND}" TIMEOUT 600
  FIXTURES_REQUIRED solutions)
