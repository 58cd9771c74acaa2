#!/usr/bin/env bash
# Undo and redo in the editor as a player uses them: a paint stroke, a roll of the map and a goal
# change are made, each state is saved to a slot of its own, and Ctrl+Z / Ctrl+Y walk back and
# forth; every saved file must equal, byte for byte, the file saved at the state it went back to.
source "$(dirname "$0")/editor_lib.bash"
make_data "$WORK/data"

open_editor
slot_up 10
save_square                              # map10: the empty map
drag 100 100 116 100 132 100 132 116      # a stroke of barrels over four cells
press RIGHT
save_square                              # map11: after the stroke
press K                                  # a roll to the right
press RIGHT
save_square                              # map12: after the roll
hold 5 UP                                # goal 75 -> 80, one held press
hold 1
press RIGHT
save_square                              # map13: after the goal change
undo
undo
press RIGHT
save_square                              # map14: back before the roll = map11
undo
undo                                     # nothing left: stays the empty map
press RIGHT
save_square                              # map15: = map10
redo
redo
redo
redo                                     # nothing left to redo
press RIGHT
save_square                              # map16: = map13
undo
press RIGHT
save_square                              # map17: = map12
hold 2 ESCAPE
hold 2
play session
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/session.err")"

maps="$WORK/data/maps"
for n in 10 11 12 13 14 15 16 17; do [ -f "$maps/map$n.map" ] || fail "map$n.map was not saved"; done
[ "$(map_header "$maps/map10.map")" = "50 37 25 18 0 0 0 0 75 5 0 0" ] || fail "map10 header"
[ "$(map_cells "$maps/map10.map" | sort -u)" = "0" ] || fail "map10 is not empty"
# The stroke: four barrels; the roll moves them and the spawn cell one column right; the goal.
barrels() { map_cells "$1" | grep -n '^2$' | cut -d: -f1 | tr '\n' ' '; }
[ "$(barrels "$maps/map11.map")" = "307 308 309 359 " ] || fail "map11 barrels: $(barrels "$maps/map11.map")"
[ "$(barrels "$maps/map12.map")" = "308 309 310 360 " ] || fail "map12 barrels: $(barrels "$maps/map12.map")"
[ "$(map_header "$maps/map12.map")" = "50 37 26 18 0 0 0 0 75 5 0 0" ] || fail "map12 header"
[ "$(map_header "$maps/map13.map")" = "50 37 26 18 0 0 0 0 80 5 0 0" ] || fail "map13 header"
cmp "$maps/map14.map" "$maps/map11.map" || fail "two undos did not bring back the stroke alone"
cmp "$maps/map15.map" "$maps/map10.map" || fail "undoing everything did not bring back the empty map"
cmp "$maps/map16.map" "$maps/map13.map" || fail "redoing everything did not bring back the last map"
cmp "$maps/map17.map" "$maps/map12.map" || fail "an undo after the redos did not take back the goal"
echo "pass"
