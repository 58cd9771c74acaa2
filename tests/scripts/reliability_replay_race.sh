#!/usr/bin/env bash
# Two copies win level 0 close together and both take first place in turn: copy A (the lower
# score) is held just before it writes its best run's replay (a seam of a test build of the runner
# stops its save there), and copy B (the higher score) wins while A is held. Afterwards the table's
# best score is B's, and map0.rpl holds B's run: the replay is written under the table's lock, so
# B's save waits for A's to end, and only by a run that is still first once the table is merged.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: the runner with the test seam is built for POSIX systems only"
  exit 77
fi
set -u


# shellcheck source=saves_lib.bash
source "$(dirname "$0")/saves_lib.bash"
seams="${BW_HEADLESS_SEAMS:?BW_HEADLESS_SEAMS must name bw-headless-seams}"
[ -x "$seams" ] || fail "no $seams"

game="$WORK/game"
mkdir -p "$game/maps" "$WORK/seam"
cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$game/"
level >"$game/maps/map0.map"
old_scores >"$game/maps/map0.hsc"
# The keg carried 20 frames (A) or 110 frames (B) before it is dropped: the longer powder trail
# scores more.
win() {
  printf '%s\n' 'hold 3' 'hold 1 RETURN' 'hold 2' "hold $1 RIGHT" 'hold 1 SPACE' 'hold 200 RIGHT' \
    'hold 400' 'state' 'hold 1 SPACE' 'hold 2'
}
win 20 >"$WORK/a.txt"
win 110 >"$WORK/b.txt"

BW_PAUSE_SAVE="map0.rpl:opened:$WORK/seam" "$seams" --data "$game" --script "$WORK/a.txt" \
  >"$WORK/a.out" 2>"$WORK/a.err" &
a=$!
at_exit 'touch "$WORK/seam/go"; wait'
for _ in $(seq 600); do [ -e "$WORK/seam/paused" ] && break; sleep 0.05; done
[ -e "$WORK/seam/paused" ] || fail "copy A never reached its replay: $(cat "$WORK/a.out" "$WORK/a.err")"

"$HEADLESS" --data "$game" --script "$WORK/b.txt" >"$WORK/b.out" 2>"$WORK/b.err" &
b=$!
# B has won once its win sound is out; its save follows at once (or waits for A's lock).
for _ in $(seq 600); do grep -q ' sound 17$' "$WORK/b.out" && break; sleep 0.05; done
grep -q ' sound 17$' "$WORK/b.out" || fail "copy B did not win: $(cat "$WORK/b.out" "$WORK/b.err")"
sleep 0.5
touch "$WORK/seam/go"
wait "$a" || fail "copy A: $(cat "$WORK/a.err")"
wait "$b" || fail "copy B: $(cat "$WORK/b.err")"

score() { grep ' state ' "$1" | sed 's/.* score=\([0-9]*\) .*/\1/'; }
score_a=$(score "$WORK/a.out")
score_b=$(score "$WORK/b.out")
[ "$score_a" -lt "$score_b" ] || fail "A scored $score_a, not less than B's $score_b"
for copy in a b; do
  grep -q ' state .*highScorePlace=0 .*scoreSaveFailed=0 ' "$WORK/$copy.out" ||
    fail "copy $copy did not take first place: $(grep ' state ' "$WORK/$copy.out")"
done
table=$(od -An -v -tu4 "$game/maps/map0.hsc" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$table" = "$score_b $score_a 1 1 1 1 1 1 1 1" ] || fail "the table: $table"
replay=$(od -An -tu4 -j20 -N4 "$game/maps/map0.rpl" | tr -d ' ')
[ "$replay" = "$score_b" ] || fail "map0.rpl holds a run of $replay, the table's best is $score_b"
echo "reliability_replay_race: ok"
