#!/usr/bin/env bash
# Choosing a level seeds the random generator from the millisecond clock, right before the level
# loads and decorates its map: the same clock value gives the same floor and walls however long the
# menu was shown, another clock value another decoration. The data folder has a picture of its own
# colour for each floor and wall, so the decoration shows in the frames.
source "$(dirname "$0")/shell_lib.bash"
make_data "$WORK/data"
# The first level fills the screen, so that the run shows it at zoom 1.
write_map "$WORK/data/maps/map0.map" 50 37 2 2 50 8
g="$WORK/data/graphics"
"$PNG_TOOL" solid "$g/floor.png" 16 16 200 0 0 255
"$PNG_TOOL" solid "$g/floor2.png" 16 16 0 200 0 255
"$PNG_TOOL" solid "$g/floor3.png" 16 16 0 0 200 255
"$PNG_TOOL" solid "$g/floor4.png" 16 16 200 200 0 255
"$PNG_TOOL" solid "$g/wall.png" 16 16 0 200 200 255
"$PNG_TOOL" solid "$g/wall2.png" 16 16 200 0 200 255

script early <<'S'
clock 1000
hold 1
hold 1 RETURN
shot early.png
hold 1 ESCAPE
S
script late <<'S'
hold 6
clock 1000
hold 1 RETURN
shot late.png
hold 1 ESCAPE
S
script other <<'S'
hold 1
clock 2000
hold 1 RETURN
shot other.png
hold 1 ESCAPE
S
for name in early late other; do
  play $name
  [ "$CODE" -eq 0 ] || fail "$name: exit code $CODE"
  [ -f "$WORK/$name.png" ] || fail "$name: no screenshot"
done

# The level's frame really shows the decoration: one interior cell is one of the four floors.
floors="200 0 0 255|0 200 0 255|0 0 200 255|200 200 0 255"
centre=$(pixel early.png 400 300)
echo "$centre" | grep -qxE "$floors" || fail "the level frame shows no floor at its centre: $centre"

cmp -s "$WORK/early.png" "$WORK/late.png" ||
  fail "the same clock value at the choice gave two different levels"
cmp -s "$WORK/early.png" "$WORK/other.png" &&
  fail "two clock values gave the same decoration"
echo "pass"
