# Installing the game: `cmake --install` lays out bin/ and share/blastwick/ (the shipped data),
# with a desktop entry, hicolor icons drawn from the miner sprite and AppStream metainfo; CPack
# turns the same layout into a .deb (`make package`).
include(GNUInstallDirs)
# Installing and packing take what the build made: `make package` builds first, and a package made
# by the tests does not set off a build of everything beside them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The installed data folder, for a program that finds no data beside itself nor in the share folder
# next to its bin/ (the kit looks there first, so a moved or unpacked tree still works).
target_compile_definitions(bw_kit PRIVATE
  BW_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}/blastwick")

add_executable(bw_icons ${CMAKE_SOURCE_DIR}/packaging/make_icons.cpp $<TARGET_OBJECTS:bw_kit>)
target_include_directories(bw_icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(bw_icons PRIVATE ${BW_WARNINGS})
target_link_libraries(bw_icons PRIVATE bw_kit_null PNG::PNG Threads::Threads)

set(bw_icon_folder ${CMAKE_BINARY_DIR}/icons)
set(bw_icon_files "")
foreach(size 16 32 48 64 128 256)
  list(APPEND bw_icon_files ${bw_icon_folder}/hicolor/${size}x${size}/apps/blastwick.png)
endforeach()
add_custom_command(OUTPUT ${bw_icon_files}
  COMMAND bw_icons ${CMAKE_BINARY_DIR}/graphics/guy_r1.png ${bw_icon_folder}
  DEPENDS bw_icons ${CMAKE_BINARY_DIR}/graphics/guy_r1.png
  COMMENT "Drawing the desktop icons")
add_custom_target(icons DEPENDS ${bw_icon_files})
add_dependencies(icons assets)
add_dependencies(data icons)

install(TARGETS blastwick blastwick-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(bw_share ${CMAKE_INSTALL_DATADIR}/blastwick)
include(${CMAKE_SOURCE_DIR}/cmake/package/shipped_data.cmake)
foreach(folder ${BW_SHIPPED_FOLDERS})
  set(patterns "")
  foreach(glob ${BW_SHIPPED_${folder}})
    list(APPEND patterns PATTERN ${glob})
  endforeach()
  set(permissions "")
  if(folder IN_LIST BW_SHIPPED_READ_ONLY)
    set(permissions FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
  endif()
  install(DIRECTORY ${CMAKE_BINARY_DIR}/${folder} DESTINATION ${bw_share} ${permissions}
    FILES_MATCHING ${patterns})
endforeach()
install(DIRECTORY ${bw_icon_folder}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/blastwick.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.blastwick.Blastwick.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/blastwick)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blastwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Blastwick")
set(CPACK_PACKAGE_CONTACT "Blastwick developers <blastwick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game: blow up the mine before the fuse catches you")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-mixer-2.0-0, libpng16-16")
set(CPACK_STRIP_FILES ON)
include(CPack)
