#!/usr/bin/env bash
# The editor's keys on every keyboard: goal and fuse change once per frame while held and once
# per press with Shift; the fuse answers to the main keyboard's = and - as to the numpad's + and
# -; the number keys pick brushes and S the spawn brush; F1 and H show and hide the key list.
source "$(dirname "$0")/editor_lib.bash"
make_data "$WORK/data"

open_editor
slot_up 10
hold 10 UP            # 75 -> 85, one a frame
hold 1
hold 10 LSHIFT UP     # one press: 86
hold 1 LSHIFT
hold 1 LSHIFT UP      # 87
hold 1 RSHIFT
hold 3 RSHIFT UP      # 88
hold 1
line state
hold 5 OEM_PLUS       # fuse 5 -> 10
hold 4 OEM_MINUS      # -> 6
hold 6 LSHIFT ADD     # -> 7
hold 1
hold 6 LSHIFT OEM_PLUS # -> 8
hold 1
hold 6 LSHIFT OEM_MINUS # -> 7
hold 1
line state
press 1
click 100 100         # wall
press 6
click 116 100         # gold
press 0
press 3
click 132 100         # keg
press S
click 148 116         # the spawn cell to (9,7)
press F1
line shot help.png
press H
line shot nohelp.png
save_square
hold 2 ESCAPE
hold 2
play session
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/session.err")"
states=$(grep ' state ' "$WORK/session.out")
first=$(echo "$states" | sed -n 1p)
second=$(echo "$states" | sed -n 2p)
has "$first" goalPercent=88 "after the goal keys"
has "$first" fuseSeconds=5 "after the goal keys"
has "$second" goalPercent=88 "after the fuse keys"
has "$second" fuseSeconds=7 "after the fuse keys"
file="$WORK/data/maps/map10.map"
[ "$(map_header "$file")" = "50 37 9 7 0 0 0 0 88 7 0 0" ] || fail "header $(map_header "$file")"
[ "$(map_cells "$file" | sed -n '307p;308p;309p' | tr '\n' ' ')" = "1 6 3 " ] ||
  fail "cells $(map_cells "$file" | sed -n '307p;308p;309p' | tr '\n' ' ')"
# The key list covers the map with a dark panel; H takes it away again.
dark() { local r g b; read -r r g b _ <<<"$(pixel "$1" 30 300)"; [ "$r" -lt 40 ] && [ "$g" -lt 40 ]; }
dark help.png || fail "F1 showed no key list: $(pixel help.png 30 300)"
dark nohelp.png && fail "H did not hide the key list"
echo "pass"
