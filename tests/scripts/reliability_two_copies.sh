#!/usr/bin/env bash
# Two copies of the game running at once. Two writers save one slot thousands of times while a
# third copy reads it: every read is a whole file, and no temporary file is left. Two copies that
# win the same level at the same time both keep their score in the table.
set -u

fail() {
  echo "reliability_two_copies: $*" >&2
  exit 1
}

# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"
stress="${BW_SAVE_STRESS:?BW_SAVE_STRESS must name bw-save-stress}"
[ -x "$stress" ] || fail "no $stress"

data="$work/data"
mkdir -p "$data/maps"
"$stress" read "$data" 3 "$work/stop" >"$work/read.out" 2>"$work/read.err" &
reader=$!
"$stress" write "$data" 3 1 3000 >"$work/w1.out" 2>&1 &
w1=$!
"$stress" write "$data" 3 2 3000 >"$work/w2.out" 2>&1 &
w2=$!
# Should this test fail or be stopped half way, its three programs go with it.
trap 'kill "$reader" "$w1" "$w2" 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT
wait "$w1" || fail "first writer: $(cat "$work/w1.out")"
wait "$w2" || fail "second writer: $(cat "$work/w2.out")"
touch "$work/stop"
wait "$reader" || fail "reader: $(cat "$work/read.out" "$work/read.err")"
reads=$(awk '{print $2}' "$work/read.out")
[ "$reads" -ge 100 ] || fail "the reader read only $reads times"
leftover=$(cd "$data/maps" && ls -A | grep -vx 'map3.map')
[ -z "$leftover" ] || fail "left beside the map: $leftover"

# Two wins at once: both copies read the old table when the level starts (a nine-second fuse
# keeps them playing long after both have), then each saves its score.
mkdir -p "$work/game/maps"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$work/game/"
{ level | head -c 9; printf '\x09'; level | tail -c +11; } >"$work/game/maps/map0.map"
old_scores >"$work/game/maps/map0.hsc"
printf '%s\n' 'hold 3' 'hold 1 RETURN' 'hold 2' 'hold 1 SPACE' 'hold 150 RIGHT' 'hold 900' 'state' \
  'hold 1 SPACE' 'hold 2' >"$work/win.txt"
"$runner" --data "$work/game" --script "$work/win.txt" >"$work/a.out" 2>"$work/a.err" &
a=$!
"$runner" --data "$work/game" --script "$work/win.txt" >"$work/b.out" 2>"$work/b.err" &
b=$!
wait "$a" || fail "first copy: $(cat "$work/a.err")"
wait "$b" || fail "second copy: $(cat "$work/b.err")"
for copy in a b; do
  grep -q ' sound 17$' "$work/$copy.out" || fail "copy $copy did not win: $(grep state "$work/$copy.out")"
  grep -q ' state .*scoreSaveFailed=0 ' "$work/$copy.out" || fail "copy $copy could not save"
done
score=$(grep ' state ' "$work/a.out" | sed 's/.* score=\([0-9]*\) .*/\1/')
table=$(od -An -v -tu4 "$work/game/maps/map0.hsc" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$table" = "$score $score 1 1 1 1 1 1 1 1" ] || fail "the table after two wins of $score: $table"
echo "reliability_two_copies: ok ($(cat "$work/read.out"))"
