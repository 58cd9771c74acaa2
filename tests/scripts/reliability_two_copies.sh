#!/usr/bin/env bash
# Two copies of the game running at once. Two writers save one slot thousands of times while a
# third copy reads it: every read is a whole file, and no temporary file is left. Two copies that
# win the same level at the same time both keep their score in the table.
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"
built SAVE_STRESS

data="$WORK/data"
mkdir -p "$data/maps"
"$SAVE_STRESS" read "$data" 3 "$WORK/stop" >"$WORK/read.out" 2>"$WORK/read.err" &
reader=$!
"$SAVE_STRESS" write "$data" 3 1 3000 >"$WORK/w1.out" 2>&1 &
w1=$!
"$SAVE_STRESS" write "$data" 3 2 3000 >"$WORK/w2.out" 2>&1 &
w2=$!
# Should this test fail or be stopped half way, its three programs go with it.
at_exit 'kill "$reader" "$w1" "$w2" 2>/dev/null'
wait "$w1" || fail "first writer: $(cat "$WORK/w1.out")"
wait "$w2" || fail "second writer: $(cat "$WORK/w2.out")"
touch "$WORK/stop"
wait "$reader" || fail "reader: $(cat "$WORK/read.out" "$WORK/read.err")"
reads=$(awk '{print $2}' "$WORK/read.out")
[ "$reads" -ge 100 ] || fail "the reader read only $reads times"
leftover=$(cd "$data/maps" && ls -A | grep -vx 'map3.map')
[ -z "$leftover" ] || fail "left beside the map: $leftover"

# Two wins at once: both copies read the old table when the level starts (a nine-second fuse
# keeps them playing long after both have), then each saves its score.
mkdir -p "$WORK/game/maps"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$WORK/game/"
{ level | head -c 9; printf '\x09'; level | tail -c +11; } >"$WORK/game/maps/map0.map"
old_scores >"$WORK/game/maps/map0.hsc"
printf '%s\n' 'hold 3' 'hold 1 RETURN' 'hold 2' 'hold 1 SPACE' 'hold 150 RIGHT' 'hold 900' 'state' \
  'hold 1 SPACE' 'hold 2' >"$WORK/win.txt"
"$HEADLESS" --data "$WORK/game" --script "$WORK/win.txt" --no-draw >"$WORK/a.out" 2>"$WORK/a.err" &
a=$!
"$HEADLESS" --data "$WORK/game" --script "$WORK/win.txt" --no-draw >"$WORK/b.out" 2>"$WORK/b.err" &
b=$!
wait "$a" || fail "first copy: $(cat "$WORK/a.err")"
wait "$b" || fail "second copy: $(cat "$WORK/b.err")"
for copy in a b; do
  grep -q ' sound 17$' "$WORK/$copy.out" || fail "copy $copy did not win: $(grep state "$WORK/$copy.out")"
  grep -q ' state .*scoreSaveFailed=0 ' "$WORK/$copy.out" || fail "copy $copy could not save"
done
score=$(grep ' state ' "$WORK/a.out" | sed 's/.* score=\([0-9]*\) .*/\1/')
table=$(od -An -v -tu4 "$WORK/game/maps/map0.hsc" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$table" = "$score $score 1 1 1 1 1 1 1 1" ] || fail "the table after two wins of $score: $table"
echo "reliability_two_copies: ok ($(cat "$WORK/read.out"))"
