#!/usr/bin/env bash
# A whole edit session played through blastwick-headless as a player would: E in the menu opens
# the editor; the map is painted by dragging, the brush cycled with the right button, the spawn
# cell placed, a code picked with G, the slot wrapped, goal and fuse pushed to their limits, the
# zoom run up and down, the map rolled with held shift keys, the squares clicked on and beside
# their edges, saved and loaded. The saved map file is checked cell by cell through the level
# converter's text form and byte by byte in its header.
# shellcheck source=test_lib.bash
source "$(dirname "$0")/test_lib.bash"
built HEADLESS LEVELCONV
data="$WORK/data"
mkdir -p "$data/maps"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$data/"

script="$WORK/session.txt"
frames=0
# hold N ...: also counts the frames, so the runner's last line can be checked.
hold() {
  frames=$((frames + $1))
  echo "hold $*" >>"$script"
}
line() { echo "$*" >>"$script"; }
# A left click: the button up for a frame, then down for one.
click() {
  hold 1 mouse "$1" "$2"
  hold 1 mouse "$1" "$2" lmb
}
# A right click where the cursor stands, released again.
cycle() {
  hold 1 rmb
  hold 1
}

: >"$script"
hold 2
hold 3 E # the menu opens the editor in the step that sees E; E means nothing inside it

# Paint barrels (the opening brush) by dragging: (10,5) (10,5) (11,5) (12,5) (12,6).
hold 1 mouse 160 80 lmb
hold 1 mouse 168 80 lmb
hold 1 mouse 176 80 lmb
hold 1 mouse 192 80 lmb
hold 1 mouse 192 96 lmb
hold 1

# The brush cycle 3 .. 11, each code painted into row 1 at its own column.
for code in 3 4 5 6 7 8 9 10 11; do
  cycle
  click $((16 * code + 4)) 20
  hold 1
done
# 255, the spawn brush: the spawn cell follows a drag to (7,12) and nothing is painted.
cycle
click 100 200
hold 1 mouse 120 200 lmb
hold 1
# 0: floor paints (12,6) back. 1: walls at (48,2) and (49,3), on the edge the roll wraps round.
cycle
click 192 96
hold 1
cycle
click 772 36
hold 1 mouse 788 52 lmb
hold 1

# G over the barrel at (10,5) takes its code, then the zoom runs to its top (about 4.05) and the
# barrel is painted at window (100,100): the cell drawn there, (20,15), as the map zooms about
# the centre of the screen.
hold 3 G mouse 164 84
hold 70 A
click 100 100
hold 1
hold 70 Z

# Slot: LEFT from 0 wraps to 19, held long it moves once; RIGHT back to 0; LEFT again to 19.
hold 6 LEFT
hold 1
hold 6 RIGHT
hold 1
hold 4 LEFT
hold 1

# Goal to 100, down to 0, up to 42. Fuse to 30, down to 1, up to 9.
hold 30 UP
hold 110 DOWN
hold 42 UP
hold 30 ADD
hold 40 SUBTRACT
hold 8 ADD
line state

# K held 30 steps rolls the map right in steps 1, 12 and 23; the cooldown it leaves holds I back
# for three steps, so I rolls it up once, in its fourth.
hold 30 K
hold 1
hold 3 I
line state
hold 1 I
line state
hold 1

# Beside the save square and between the squares: nothing, and nothing painted under the bar.
click 17 590
click 29 590
hold 1
# The save square's corner, held while UP runs: saved once, with the goal of the press step (43).
hold 1 mouse 16 599
hold 5 mouse 16 599 lmb UP
hold 1
line state
# The load square's corner brings back the saved header.
click 46 584
hold 1
line state
hold 2 ESCAPE # leaves the editor; the menu does not end on the Escape still held
hold 2

"$HEADLESS" --data "$data" --script "$script" --out "$WORK" >"$WORK/out.txt" 2>"$WORK/err.txt"
code=$?
[ "$code" -eq 0 ] || fail "runner exit $code: $(cat "$WORK/err.txt")"
last=$(tail -n 1 "$WORK/out.txt")
[ "$last" = "end $frames exit 0" ] || fail "ended with '$last', wanted 'end $frames exit 0'"

# The state lines, in order: after goal and fuse; before I rolls; after it; after the save; after
# the load.
states=$(grep ' state ' "$WORK/out.txt")
nth_state() { echo "$states" | sed -n "${1}p"; }
expect_state() {
  local n=$1
  shift
  local s
  s=$(nth_state "$n")
  for kv in "$@"; do
    case " $s " in
      *" $kv "*) ;;
      *) fail "state $n lacks $kv: $s" ;;
    esac
  done
}
expect_state 1 goalPercent=42 fuseSeconds=9 spawnCol=7 spawnRow=12 width=50 height=37
expect_state 2 spawnCol=10 spawnRow=12
expect_state 3 spawnCol=10 spawnRow=11
expect_state 4 goalPercent=47 fuseSeconds=9
expect_state 5 goalPercent=43 fuseSeconds=9 spawnCol=10 spawnRow=11

saved="$data/maps/map19.map"
[ -f "$saved" ] || fail "slot 19 was not saved: $(ls "$data/maps")"
for other in "$data"/maps/*.map; do
  [ "$other" = "$saved" ] || fail "unexpected file $other"
done
size=$(wc -c <"$saved")
[ "$size" -eq 1862 ] || fail "map19.map holds $size bytes, not 1862"
header=$(od -An -tu1 -N12 "$saved" | tr -s ' ' | sed 's/^ //')
[ "$header" = "50 37 10 11 0 0 0 0 43 9 0 0" ] || fail "header '$header'"

# The expected grid: every painted cell moved 3 columns right and 1 row up, wrapping.
declare -a rows
for ((r = 0; r < 37; r++)); do rows[r]=$(printf '%*s' 50 '' | tr ' ' '.'); done
put() { # put COL ROW CHAR, in the coordinates where it was painted
  local c=$((($1 + 3) % 50)) r=$((($2 + 36) % 37))
  rows[r]="${rows[r]:0:c}$3${rows[r]:c+1}"
}
put 10 5 B
put 11 5 B
put 12 5 B
put 20 15 B
i=0
for ch in K 2 4 G , : ';' % '*'; do
  put $((3 + i)) 1 "$ch"
  i=$((i + 1))
done
put 48 2 '#'
put 49 3 '#'
{
  echo "size 50 37"
  echo "spawn 10 11"
  echo "goal 43"
  echo "fuse 9"
  for ((r = 0; r < 37; r++)); do echo "${rows[r]}"; done
} >"$WORK/expected.txt"

"$LEVELCONV" "$saved" "$WORK/saved.txt" || fail "the converter refused map19.map"
diff -u "$WORK/expected.txt" "$WORK/saved.txt" >&2 || fail "map19.map differs from the session"
echo "editor_session: ok ($frames frames)"
