#!/usr/bin/env bash
# E opens the editor in every menu step in which it is down, but like every key it does nothing
# while it is held back: held as the program starts, or still held when the editor or a level run
# returns to the menu, it must be let go first. Leaving the editor with Escape and E held shows the
# menu, and only E pressed again opens the editor.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script held <<'S'
hold 1 E
shot 1.png
hold 1
hold 1 E
shot 3.png
state
hold 2 E ESCAPE
shot 5.png
hold 1 E
shot 6.png
hold 1
hold 1 E
shot 8.png
hold 1 ESCAPE
hold 1
hold 1 RETURN E
shot 11.png
state
hold 1 ESCAPE E
shot 12.png
hold 1 E
shot 13.png
hold 1
hold 1 E
shot 15.png
S
play held
expect_output held <<'E'
1 shot 1.png
3 shot 3.png
5 shot 5.png
6 shot 6.png
8 shot 8.png
11 sound 20
11 shot 11.png
12 shot 12.png
13 shot 13.png
15 shot 15.png
end 15 exit 0
E
# The editor opens on the default empty map; the level run on the first level's map.
expect_state held 3 width=50 height=37 fuseSeconds=5 goalPercent=75
expect_state held 11 width=10 fuseSeconds=1
expect_screen 1.png menu
expect_screen 3.png editor
expect_screen 5.png menu
expect_screen 6.png menu
expect_screen 8.png editor
expect_screen 11.png other
expect_screen 12.png menu
expect_screen 13.png menu
expect_screen 15.png editor
echo "pass"
