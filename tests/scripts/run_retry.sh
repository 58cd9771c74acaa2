#!/usr/bin/env bash
# R plays the level again in one key, from the results panel of a lost run and from the pause:
# the new run starts at once from the spawn, exactly as a run chosen in the menu starts (the
# choose sound, a seed from the clock), and its record is the same as any run's: won, it keeps a
# replay with the new seed that plays back frame for frame as the live run went.
source "$(dirname "$0")/replay_lib.bash"

solution="$SOLUTIONS/map0.script"
[ -f "$solution" ] || fail "level 0 has no solution script"

# The solution up to its clock line (the menu down to Trial Run), and its run: the holds from the
# frame that chooses the level on, one frame each with a state line after it. The first frame
# holds R besides the choose key: the R that restarts also starts the new run's first frame.
awk '/^clock /{ exit } { print }' "$solution" >"$WORK/menu.part"
clock=$(awk '/^clock / { print $2; exit }' "$solution")
every_frame "$solution" | awk '/^clock /{ run = 1; next } run' |
  awk 'NR == 1 && $1 == "hold" && !done { $0 = $0 " R"; done = 1 } { print }' >"$WORK/run.part"
grep -q '^hold 1 .*RETURN.* R$' <(head -1 "$WORK/run.part") ||
  fail "the solution's run does not start with a one-frame choose: $(head -1 "$WORK/run.part")"
menu_frames=$(frames_before_run "$solution")

for way in panel pause; do
  data="$WORK/data-$way"
  fresh_data "$data"
  {
    cat "$WORK/menu.part"
    echo "clock $clock"
    echo "hold 1 RETURN"
    echo "state"
    if [ $way = panel ]; then
      # Keg down at the spawn, where no barrel stands: the run ends lost and the panel shows.
      printf 'hold 1\nhold 1 SPACE\nhold 700\nstate\nshot lost.png\n'
      lost_frames=702
    else
      printf 'hold 1\nhold 20 RIGHT\nhold 1 P\nhold 5\nstate\nshot paused.png\n'
      lost_frames=27
    fi
    echo "clock 5000"
    cat "$WORK/run.part"
    # Another seed may take the run a few frames longer than the solution's own.
    for _ in $(seq 120); do printf 'hold 1\nstate\n'; done
    printf 'hold 1 SPACE\nhold 2\n'
  } >"$WORK/$way.script"
  run_headless "$way" "$data" --script "$WORK/$way.script"
  [ "$(code_of $way)" = 0 ] || fail "$way: exit code $(code_of $way): $(cat "$WORK/$way.err")"
  out="$WORK/$way.out"
  first=$((menu_frames + 1))
  retry=$((first + lost_frames + 1))
  before=$(grep "^$((retry - 1)) state " "$out")
  if [ $way = panel ]; then
    echo "$before" | grep -q ' endCounter=60 ' || fail "panel: the first run had not ended: $before"
    echo "$before" | grep -q ' highScorePlace=255 ' || fail "panel: the first run did not lose"
  else
    echo "$before" | grep -q ' paused=1 ' || fail "pause: the run was not paused: $before"
  fi
  # The R frame: the choose sound, and a run at its first frame, as the menu's choice gave it.
  grep -q "^$retry sound 20$" "$out" || fail "$way: no choose sound in the R frame $retry"
  # highScorePlace is the last run's until this one scores itself, from the menu as here.
  strip() { grep "^$1 state " "$out" | head -n 1 | sed 's/^[0-9]* state //; s/ highScorePlace=[0-9]*//'; }
  [ "$(strip $first)" = "$(strip $retry)" ] ||
    fail "$way: the restarted run's first frame differs from the first run's:
$(strip $first)
$(strip $retry)"
  # Won with the new seed: the replay keeps the clock's 5000, not the menu's choice.
  grep -q ' sound 17$' "$out" || fail "$way: the restarted run did not win"
  rpl="$data/maps/map0.rpl"
  [ -s "$rpl" ] || fail "$way: the restarted run's win kept no replay"
  seed=$(od -An -tu4 -j8 -N4 "$rpl" | tr -d ' ')
  [ "$seed" = 5000 ] || fail "$way: the replay's seed is $seed, not the clock's 5000"
  # And it plays back as the live run went: the same state and sounds in every frame.
  run_headless "replay-$way" "$data" --replay "$rpl"
  [ "$(code_of "replay-$way")" = 0 ] || fail "$way: --replay ended with $(code_of "replay-$way")"
  offset=$((retry - 1))
  awk '($2 == "sound" || $2 == "state") { print }' "$WORK/replay-$way.out" >"$WORK/replay-$way.lines"
  last=$(awk '$2 == "state" { f = $1 } END { print f + 0 }' "$WORK/replay-$way.lines")
  [ "$last" -gt 60 ] || fail "$way: the replay played $last frames"
  awk -v off="$offset" -v last="$last" '
    $1 == off + 1 && $2 == "sound" && $3 == "20" { next }
    ($2 == "sound" || $2 == "state") && $1 > off && $1 - off <= last { $1 = $1 - off; print }
  ' "$out" >"$WORK/live-$way.lines"
  if ! diff -q "$WORK/live-$way.lines" "$WORK/replay-$way.lines" >/dev/null; then
    diff "$WORK/live-$way.lines" "$WORK/replay-$way.lines" | head -6 >&2
    fail "$way: the replay of the restarted run differs from the live run"
  fi
  echo "$way: restarted in frame $retry, replay of $last frames identical"
done

# An R held as the panel comes up does nothing until it is let go; the panel's other keys still
# go back to the menu. A lost run, R held through its end, then Space: the menu's selection moves
# with Down as ever.
data="$WORK/data-held"
fresh_data "$data"
{
  cat "$WORK/menu.part"
  printf 'hold 1 RETURN\nhold 1\nhold 1 SPACE\nhold 700 R\nstate\nhold 1\nhold 1 SPACE\nhold 1\nhold 1 DOWN\n'
} >"$WORK/held.script"
run_headless held "$data" --script "$WORK/held.script"
[ "$(code_of held)" = 0 ] || fail "held: exit code $(code_of held)"
grep -q ' endCounter=60 ' "$WORK/held.out" || fail "held: the run did not end"
[ "$(grep -c ' sound 20$' "$WORK/held.out")" = 1 ] || fail "held: a held R restarted the run"
last_frame=$(awk '$1 == "end" { print $2 }' "$WORK/held.out")
grep -q "^$last_frame sound 19$" "$WORK/held.out" || fail "held: Space did not go back to the menu"
echo "pass"
