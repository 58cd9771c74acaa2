#!/usr/bin/env bash
# E opens the editor in every menu step in which it is held, from the very first step: leaving the
# editor with Escape while E stays down shows menu frames (each step opens the editor, which sees
# Escape and leaves at once), and letting go of Escape alone shows the editor again. Choose and E
# in one step run the chosen screen first, then the editor.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"

script held <<'S'
hold 1 E
shot 1.png
state
hold 2 E ESCAPE
shot 3.png
hold 1 E
shot 4.png
hold 1 ESCAPE
shot 5.png
hold 1
hold 1 RETURN E
shot 7.png
state
hold 1 ESCAPE E
shot 8.png
hold 1 E
shot 9.png
S
play held
expect_output held <<'E'
1 shot 1.png
3 shot 3.png
4 shot 4.png
5 shot 5.png
7 sound 20
7 shot 7.png
8 shot 8.png
9 shot 9.png
end 9 exit 0
E
# The editor opens on the default empty map; the level run on the first level's map.
expect_state held 1 width=50 height=37 fuseSeconds=5 goalPercent=75
expect_state held 7 width=10 fuseSeconds=1
expect_screen 1.png editor
expect_screen 3.png menu
expect_screen 4.png editor
expect_screen 5.png menu
expect_screen 7.png other
expect_screen 8.png menu
expect_screen 9.png editor
echo "pass"
