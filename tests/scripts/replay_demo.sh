#!/usr/bin/env bash
# The menu's demo: after 1800 menu frames with nothing held, frame 1801 is the first frame of the
# first shipped solution's replay, exactly as --replay plays it. Whatever key or button ends the
# demo acts no further in the menu: not Enter (no level starts), not Escape (the game goes on), not
# E (no editor), not a click. Left alone, the demo plays each level to its panel and comes back.
source "$(dirname "$0")/replay_lib.bash"

data="$WORK/data"
fresh_data "$data"
[ -f "$data/demo/map0.rpl" ] || fail "the build made no demo replays"

# The first frame of the demo's first replay on its own, for comparison. Nothing here needs a
# picture, so no run draws one.
run_headless alone "$data" --replay "$data/demo/map0.rpl" --max-frames 1 --no-draw
[ "$(code_of alone)" = 0 ] || fail "--replay of demo/map0.rpl: exit code $(code_of alone)"
first_state=$(awk '$1 == 1 && $2 == "state" { $1 = ""; print }' "$WORK/alone.out")
[ -n "$first_state" ] || fail "--replay printed no state for its first frame"

# One idle spell, then a key ends the demo 40 frames in; Down afterwards shows the menu is there,
# and from that Down the next spell of 1800 idle frames counts.
idle_then() {
  printf 'hold 1800\nstate\nhold 1\nstate\nhold 39\nhold 1 %s\nhold 2\nhold 1 DOWN\n' "$1"
}
{
  idle_then RETURN
  idle_then ESCAPE
  idle_then E
  idle_then 'mouse 400 300 lmb'
} >"$WORK/keys.script"
run_headless keys "$data" --script "$WORK/keys.script" --no-draw
[ "$(code_of keys)" = 0 ] || fail "exit code $(code_of keys)"
out="$WORK/keys.out"
state_at() { awk -v f="$1" '$1 == f && $2 == "state" { $1 = ""; print }' "$out"; }
cycle=1844
for i in 0 1 2 3; do
  start=$((i * cycle))
  [ "$(state_at $((start + 1801)))" = "$first_state" ] ||
    fail "spell $i: frame $((start + 1801)) is not the demo's first frame"
  [ "$(state_at $((start + 1800)))" = "$first_state" ] &&
    fail "spell $i: the demo started before 1800 idle frames"
  # The key ending the demo in frame start+1841 must do nothing, and Down three frames later moves.
  grep -q "^$((start + 1844)) sound 19\$" "$out" || fail "spell $i: the menu did not take Down after the demo"
done
grep -q ' sound 20$' "$out" && fail "Enter that ended the demo chose a level"
grep -q "^end $((4 * cycle)) exit 0\$" "$out" || fail "the game did not go on to the end of the script: $(tail -1 "$out")"
for written in "$data"/maps/*.hsc "$data"/maps/*.rpl; do
  [ -e "$written" ] && fail "the demo wrote $written"
done

# Left alone the demo plays every solution there is to its panel, leaving out the ones that are not
# there (or are refused), and then the menu is back: here only levels 0 and 7, the two shortest.
find "$data/demo" -name '*.rpl' ! -name map0.rpl ! -name map7.rpl -delete
total=0
for level in 0 7; do
  frames=$(od -An -tu4 -j24 -N4 "$data/demo/map$level.rpl" | tr -d ' ')
  total=$((total + frames + 180))
done
printf 'hold %d\nhold 1 DOWN\nhold 1\n' $((1800 + total + 2)) >"$WORK/whole.script"
run_headless whole "$data" --script "$WORK/whole.script" --no-draw
[ "$(code_of whole)" = 0 ] || fail "whole demo: exit code $(code_of whole)"
[ "$(grep -c ' sound 17$' "$WORK/whole.out")" = 2 ] || fail "the demo did not win both levels"
grep -q ' sound 1[56]$' "$WORK/whole.out" && fail "the demo lost a level"
grep -q "^$((1800 + total + 3)) sound 19\$" "$WORK/whole.out" ||
  fail "the menu was not back after the whole demo"
echo "pass"
