#!/usr/bin/env bash
# Play-testing from the editor. F5 plays the map on screen, unsaved, from its spawn cell with its
# goal: the keg dropped at once on a goal of 0 % wins, the results panel shows, and no score file
# is written anywhere. P plays it again and Escape leaves the run. Afterwards the editor is as it
# was: the map saved after each play-test is byte for byte the map saved before, the slot and
# zoom are kept, and Ctrl+Z still undoes the last change made before the play-tests (the fuse;
# the goal change before it stays).
source "$(dirname "$0")/editor_lib.bash"
make_data "$WORK/data"

open_editor
slot_up 11
drag 200 200 216 200       # two barrels
press S
click 100 116              # spawn cell (6,7)
press 2
hold 80 DOWN               # goal 0
hold 5 SUBTRACT            # fuse 1
hold 1
hold 10 A                  # zoom 1.5
hold 1
save_square                # map11: the map before
press F5
line state                 # the run's first frame: the miner on the spawn cell
hold 1 SPACE               # drop the keg at once
hold 60 RIGHT              # and walk well clear of it
hold 300
line state                 # the run is over: results panel
hold 1 SPACE               # dismiss it
hold 2
press RIGHT
save_square                # map12: after the first play-test
press P
hold 3
hold 1 ESCAPE              # leave the run; Escape is still held in the editor
hold 3 ESCAPE
hold 1
press RIGHT
save_square                # map13: after the second
undo                       # takes back the fuse change
press RIGHT
save_square                # map14
hold 2 ESCAPE
hold 2
play session
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/session.err")"
out="$WORK/session.out"
maps="$WORK/data/maps"

first=$(grep ' state ' "$out" | sed -n 1p)
over=$(grep ' state ' "$out" | sed -n 2p)
has "$first" playerX=104 "the play-test's first frame"
has "$first" playerY=120 "the play-test's first frame"
has "$first" goalPercent=0 "the play-test's first frame"
has "$first" levelSlot=11 "the play-test's first frame"
has "$over" endCounter=60 "the play-test's end"
has "$over" carryingKeg=0 "the play-test's end"
grep -q ' sound 17$' "$out" || fail "the play-test was not won"
ls "$maps" | grep -q '\.hsc$' && fail "a play-test wrote a score file: $(ls "$maps")"
cmp "$maps/map12.map" "$maps/map11.map" || fail "the first play-test changed the editor's map"
cmp "$maps/map13.map" "$maps/map11.map" || fail "the second play-test changed the editor's map"
[ "$(map_header "$maps/map14.map")" = "50 37 6 7 0 0 0 0 0 5 0 0" ] ||
  fail "the undo after the play-tests: $(map_header "$maps/map14.map")"
echo "pass"
