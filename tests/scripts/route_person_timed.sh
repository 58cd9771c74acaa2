#!/bin/bash
# Every level's recorded plan played by a person at the keys (blastwick-route person): reacting 10
# and 15 frames late, aiming a few pixels off and dropping the keg a few frames late, a few clocks
# each. The full measure is blastwick-route table (50 clocks); these tries keep the levels from
# sliding back to routes that only a machine can follow.
# shellcheck source=test_lib.bash
source "$(dirname "$0")/test_lib.bash"
built ROUTE
plans="$BW_SOURCE/data/levels/solutions"
[ -d "$BW_BUILD/maps" ] || fail "the build made no maps folder"

runs=4
# Level: the least wins of the four tries reacting 10 and 15 frames late. The last two levels are
# the hardest for people: one try in four may lose there.
floors=(
  "0 4 4"
  "1 4 4"
  "2 4 4"
  "3 4 4"
  "4 4 4"
  "5 4 4"
  "6 4 4"
  "7 4 4"
  "8 4 3"
  "9 3 3"
)

wins_of() {  # level, reaction: prints the wins of the tries
  local out="$WORK/person$1-$2"
  "$ROUTE" person "$plans/map$1.plan" --data "$BW_BUILD" --reaction "$2" --runs $runs >"$out" \
    2>"$WORK/err" || fail "level $1, reaction $2: $(cat "$WORK/err")"
  [ "$(grep -c '^clock ' "$out")" = $runs ] || fail "level $1: not $runs tries: $(cat "$out")"
  tail -n 1 "$out" | sed -n "s|^level $1, reaction $2 frames: \([0-9]*\)/$runs won\$|\1|p"
}

for row in "${floors[@]}"; do
  read -r level quick slow <<<"$row"
  for pair in "10 $quick" "15 $slow"; do
    read -r reaction floor <<<"$pair"
    won=$(wins_of "$level" "$reaction")
    [ -n "$won" ] || fail "level $level, reaction $reaction: no count in $(cat "$WORK/person$level-$reaction")"
    [ "$won" -ge "$floor" ] ||
      fail "level $level, reaction $reaction: $won of $runs won, $floor expected: $(cat "$WORK/person$level-$reaction")"
  done
done

# The same clock and reaction give the same run: the person's errors come from the clock alone.
"$ROUTE" person "$plans/map9.plan" --data "$BW_BUILD" --reaction 15 --runs $runs >"$WORK/again" ||
  fail "the second play of level 9 failed"
cmp -s "$WORK/person9-15" "$WORK/again" || fail "level 9 played twice differs: $(diff "$WORK/person9-15" "$WORK/again")"

echo "person-timed tries: all levels at their floors"
