#!/usr/bin/env bash
# No lost work in the editor. A save over a file that holds a different level keeps that file as
# map<N>.map.bak (one generation; saving the same level again keeps the backup as it is). A save
# that cannot be written says so in red over the bar and on standard error. Escape with unsaved
# changes asks: a second Escape within two seconds leaves, any other key keeps the editor, and
# after two seconds the question lapses; with nothing unsaved Escape leaves at once, and closing
# the window always ends the program at once.
source "$(dirname "$0")/editor_lib.bash"
make_data "$WORK/data"
maps="$WORK/data/maps"
cp "$maps/map0.map" "$WORK/level0.map"
# Slot 3 cannot be written: a folder stands where its file would be.
rm "$maps/map3.map"
mkdir "$maps/map3.map"

open_editor
drag 100 100 116 100
save_square # over level 0: asked first, then the level is kept as map0.map.bak
press RETURN
line shot saved.png
drag 200 200
save_square # a different map again: the backup is now the first save
press RETURN
line state
save_square # the same map: the backup stays
slot_up 3
save_square # slot 3: fails
line shot failed.png
# Escape with unsaved changes: asked, then a key keeps the editor.
drag 300 300
press ESCAPE
line shot asked.png
press G
hold 1
line shot stayed.png
# Asked again; two seconds pass; the next Escape only asks once more.
press ESCAPE
hold 120
press ESCAPE
line shot asked_again.png
# The second Escape within two seconds leaves.
hold 30
press ESCAPE
line shot left.png
hold 2
play session
[ "$CODE" -eq 0 ] || fail "runner exit $CODE: $(cat "$WORK/session.err")"

cmp "$maps/map0.map.bak" "$WORK/level0.map" 2>/dev/null && fail "the backup is not the first save"
[ -f "$maps/map0.map.bak" ] || fail "no backup of level 0"
barrels() { map_cells "$1" | grep -n '^2$' | cut -d: -f1 | tr '\n' ' '; }
[ "$(barrels "$maps/map0.map.bak")" = "307 308 " ] || fail "map0.map.bak: $(barrels "$maps/map0.map.bak")"
[ "$(barrels "$maps/map0.map")" = "307 308 613 " ] || fail "map0.map: $(barrels "$maps/map0.map")"
[ ! -e "$maps/map3.map.bak" ] || fail "a backup was made for a save that could not happen"
grep -q "could not save .*map3.map: map3.map: it is not a plain file" "$WORK/session.err" ||
  fail "the failed save is not on standard error: $(cat "$WORK/session.err")"

# The message box over the bar: dark for a save, red for a failure and for the question.
box() { pixel "$1" 400 554 | cut -d' ' -f1-3; }
red_box() { local r g b; read -r r g b <<<"$(box "$1")"; [ "$r" -gt 120 ] && [ "$g" -lt 40 ]; }
dark_box() { local r g b; read -r r g b <<<"$(box "$1")"; [ "$r" -lt 60 ] && [ "$g" -lt 60 ]; }
dark_box saved.png || fail "no confirmation after the save: $(box saved.png)"
red_box failed.png || fail "no failure message: $(box failed.png)"
red_box asked.png || fail "Escape with unsaved changes did not ask: $(box asked.png)"
expect_screen stayed.png editor
red_box stayed.png && fail "the question stayed after another key"
red_box asked_again.png || fail "after two seconds Escape did not ask again"
expect_screen asked_again.png editor
expect_screen left.png menu

# Without unsaved changes Escape leaves at once.
SCRIPT=clean
: >"$WORK/clean.txt"
open_editor
hold 1 ESCAPE
line shot out.png
hold 1
play clean
expect_screen out.png menu

# Closing the window with unsaved changes ends the program at once, without a question.
SCRIPT=close
: >"$WORK/close.txt"
open_editor
drag 300 300
line close
hold 5
play close
[ "$CODE" -eq 0 ] || fail "closing with unsaved changes: exit $CODE"
[ "$(tail -n 1 "$WORK/close.out")" = "end 6 exit 0" ] ||
  fail "closing with unsaved changes did not end at once: $(tail -n 1 "$WORK/close.out")"
echo "pass"
