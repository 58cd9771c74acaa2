#!/usr/bin/env bash
# The kept tile grid and the menu's kept picture show exactly what drawing afresh shows, in every
# frame: with BLASTWICK_CHECK_LAYER set, the runner draws every frame, draws each one a second time
# from scratch and stops (exit 3, the frame and the first differing pixel on standard error) at the
# first difference. Played so: an editor session that paints, cycles brushes onto pickups, rolls the
# map, zooms with the keys and with the wheel about the cursor (part-pixel pans), undoes, and
# play-tests the map and comes back; and a menu session (the menu keeps its whole picture while
# nothing in it changes) over every row, both pages and the volume label. The levels' solutions,
# lazy strategies and demo replays are checked so level by level (solution_pass.bash,
# kept_layer_level.bash).
# shellcheck source=solutions_lib.bash
source "$(dirname "$0")/solutions_lib.bash"

# The editor session.
session="$WORK/editor.txt"
hold() { echo "hold $*" >>"$session"; }
# shellcheck source=script_steps.bash
source "$(dirname "$0")/script_steps.bash"
: >"$session"
hold 2
hold 3 E
hold 1
# Barrels dragged along a row, across cell edges, at zoom 1.
for x in 160 168 176 192 200 216; do hold 1 mouse "$x" 80 lmb; done
hold 1
# Each brush from the keg to the bonus floor painted beside the last, the pickups among them.
for code in 3 4 5 6 7 8 9 10 11; do
  hold 1 rmb
  hold 1
  click $((16 * code + 4)) 120
done
# Zoom in with the key, paint, then zoom about the cursor with the wheel (the view pans by part
# pixels) and paint again.
hold 6 A
click 400 300
click 413 300
hold 1 mouse 333 217 wheel 1
hold 1
click 340 220
hold 1 mouse 611 459 wheel -1
hold 1
click 600 450
# The map rolled a cell each way, undone, redone.
hold 1 K
hold 9
hold 1 M
hold 9
press LCONTROL Z
press LCONTROL Y
# All the way out and in again, then a play test of the map and back.
hold 30 Z
hold 1
hold 4 A
hold 1
press F5
hold 1 SPACE
hold 60 RIGHT
hold 300
hold 1 SPACE
hold 3
hold 2 ESCAPE
hold 2
layer_checked editor --script "$session"

# A menu session, whose picture is kept while nothing in it changes: every row (each level's
# scores and medal, the action rows without the score panel), the custom levels' page and back,
# the volume label coming and going, and R where no best run is kept.
session="$WORK/menu.txt"
: >"$session"
fresh_data "$WORK/data-menu"
cp "$WORK/data-menu/maps/map0.map" "$WORK/data-menu/maps/map12.map"
python3 -c "import struct,sys; open(sys.argv[1],'wb').write(struct.pack('<10I', 7000, 5, *[0]*8))" \
  "$WORK/data-menu/maps/map2.hsc"
hold 2
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do press DOWN; done
press UP
press RIGHT
press DOWN
press LEFT
press OEM_PLUS
hold 5
press OEM_MINUS
hold 200
press R
hold 3
hold 2 ESCAPE
hold 2
layer_checked_on menu --script "$session"
echo "every frame of an editor session and a menu session equals its fresh drawing"
