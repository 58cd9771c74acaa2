# What a shipped game holds beside its program: one list for every package, so they cannot drift
# apart. `make install` and the .deb (cmake/install.cmake), the Windows zip (cmake/windows.cmake)
# and any later package take their data from here. Each folder of the build folder ships the files
# whose names match its globs; what playing or testing leaves in the build folder (score tables,
# best runs, edited maps, .bak files, custom levels) matches none of them and stays behind.
set(BW_SHIPPED_FOLDERS graphics sound music maps shipped demo)
set(BW_SHIPPED_graphics "*.png" "*.dat")
set(BW_SHIPPED_sound "*.wav")
# The menu's and the mine's music.
set(BW_SHIPPED_music "*.wav")
# The ten levels only: slots 10 to 19 are the player's own.
set(BW_SHIPPED_maps "map?.map")
# The pristine copies of the ten levels, which the editor loads a replaced level back from; they
# are installed read-only.
set(BW_SHIPPED_shipped "map?.map")
set(BW_SHIPPED_READ_ONLY shipped)
# The menu's demo: the shipped levels' solutions as replay files.
set(BW_SHIPPED_demo "map?.rpl")
