#!/usr/bin/env bash
# --no-draw steps and presents every frame without drawing one, and changes nothing else, nor does
# drawing on demand (the default). An editor session entered from the menu prints the same lines
# and saves the same map whichever is chosen (--draw-all, --no-draw or the default): the map
# the editor opens is decorated from the game's generator, which the menu leaves at the same state
# after every frame, its brick wall drawn or not. A shot has no picture to save under --no-draw
# and is refused before anything runs.
source "$(dirname "$0")/editor_lib.bash"

# The menu shows for half a second, then the editor loads slot 0, turns to slot 10 and saves the
# level there as it was decorated on loading.
hold 30
open_editor
load_square
slot_up 10
save_square
hold 2
line state

for mode in drawn plain looked; do
  make_data "$WORK/$mode"
  options=(--data "$WORK/$mode" --script "$WORK/$SCRIPT.txt" --out "$WORK")
  [ "$mode" = drawn ] && options+=(--draw-all)
  [ "$mode" = plain ] && options+=(--no-draw)
  code=0
  "$HEADLESS" "${options[@]}" >"$WORK/$mode.out" 2>"$WORK/$mode.err" || code=$?
  [ "$code" -eq 0 ] || fail "$mode: exit code $code: $(cat "$WORK/$mode.err")"
  [ -f "$WORK/$mode/maps/map10.map" ] || fail "$mode: the editor saved no maps/map10.map"
done
grep -q ' state ' "$WORK/drawn.out" || fail "no state line: $(cat "$WORK/drawn.out")"
cmp -s "$WORK/drawn.out" "$WORK/plain.out" ||
  fail "the lines differ without drawing: $(diff "$WORK/drawn.out" "$WORK/plain.out" | head -6)"
cmp -s "$WORK/drawn.out" "$WORK/looked.out" ||
  fail "the lines differ drawing on demand: $(diff "$WORK/drawn.out" "$WORK/looked.out" | head -6)"
cmp -s "$WORK/drawn/maps/map10.map" "$WORK/looked/maps/map10.map" ||
  fail "the map saved drawing on demand is decorated differently"
# Some floor came out as another floor picture (7 to 9), so the decoration is in the saved bytes.
map_cells "$WORK/drawn/maps/map10.map" | grep -qxE '7|8|9' || fail "the saved map is undecorated"
cmp -s "$WORK/drawn/maps/map10.map" "$WORK/plain/maps/map10.map" ||
  fail "the map saved without drawing is decorated differently"

make_data "$WORK/data"
script shot <<'S'
hold 2
shot a.png
S
play shot --no-draw
[ "$CODE" -eq 2 ] || fail "a shot under --no-draw: exit code $CODE, not 2"
grep -q 'shot a.png: no frame is drawn under --no-draw' "$WORK/shot.err" ||
  fail "the refusal does not say why: $(cat "$WORK/shot.err")"
[ ! -s "$WORK/shot.out" ] && [ ! -e "$WORK/a.png" ] || fail "the refused script was played"
echo "drawn or not, the same lines and the same saved map; a shot under --no-draw is refused"
