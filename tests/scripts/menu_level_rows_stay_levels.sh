#!/usr/bin/env bash
# A level row stays a level whatever its map file holds: a missing map, or a map whose fuse is 0,
# gives the row the header values the map left behind, but choosing the row still plays the level
# (it never quits the game or opens the instructions).
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"
rm "$WORK/data/maps/map0.map" "$WORK/data/maps/map2.map"
# Level 1 says fuse 0 and goal 0 (goal 0 is the quit action of an action row); level 2, missing,
# takes those values over from it in the menu.
write_map "$WORK/data/maps/map1.map" 11 8 2 2 0 0
# Level 3 says fuse 0 and goal 1 (the instructions action).
write_map "$WORK/data/maps/map3.map" 13 8 2 2 1 0

script rows <<'S'
hold 1
hold 1 RETURN
state
hold 1 ESCAPE
hold 1 DOWN
hold 1 RETURN
state
hold 1 ESCAPE
hold 1 DOWN
hold 1 RETURN
state
hold 1 ESCAPE
hold 1 DOWN
hold 1 RETURN
state
hold 1 ESCAPE
hold 1
S
play rows
expect_output rows <<'E'
2 sound 20
4 sound 19
5 sound 20
7 sound 19
8 sound 20
10 sound 19
11 sound 20
end 13 exit 0
E
# Each choice played the level of its row: the run's slot, and the map it loaded where one exists.
expect_state rows 2 levelSlot=0
expect_state rows 5 levelSlot=1 width=11 fuseSeconds=0
expect_state rows 8 levelSlot=2
expect_state rows 11 levelSlot=3 width=13 fuseSeconds=0 goalPercent=1
echo "pass"
