# Shared by the levels_win_*.sh tests. Sourced, not run.
#
# A level's recorded solution is played as a player plays it: blastwick-headless starts at the
# menu, walks down to the level's row, chooses it with the clock the solution was recorded with,
# and holds the keys that blastwick-route made from data/levels/solutions. The win is judged from
# the outside only: win.wav (sound 17) plays, die.wav (sound 15) never does, and the level's score
# file is written. The lazy strategy (keg dropped at the spawn cell, then walk away) must lose every
# level after the first: no win.wav and no score file.
# shellcheck source=solutions_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/solutions_lib.bash"

# play_solution SCRIPT NAME: runs the script on a fresh copy of the game's data (so that no score
# file of an earlier run can count); leaves the data in $WORK/NAME and standard output in
# $WORK/NAME.out.
play_solution() {
  local script=$1 name=$2
  fresh_data "$WORK/$name"
  run_headless "$name" "$WORK/$name" --script "$script"
  if [ "$CODE" -ne 0 ]; then
    cat "$WORK/$name.err" >&2
    fail "$name: blastwick-headless exit code $CODE"
  fi
  grep -q '^[0-9]* state ' "$WORK/$name.out" || fail "$name: the script did not play to its end"
}

sounded() { grep -q "^[0-9]* sound $2\$" "$WORK/$1.out"; }
final_state() { grep ' state ' "$WORK/$1.out"; }

# check_level N: the solution of level N wins; the lazy strategy loses (from level 1 on).
check_level() {
  local level=$1 name
  [ -f "$BW_BUILD/maps/map$level.map" ] || fail "level $level has no map"
  [ -f "$SOLUTIONS/map$level.script" ] || fail "level $level has no solution script"
  [ -f "$SOLUTIONS/lazy$level.script" ] || fail "level $level has no lazy script"

  name="solution$level"
  play_solution "$SOLUTIONS/map$level.script" "$name"
  sounded "$name" 15 && fail "level $level: the miner dies in his own solution ($(final_state "$name"))"
  sounded "$name" 17 || fail "level $level: the solution does not win ($(final_state "$name"))"
  [ -s "$WORK/$name/maps/map$level.hsc" ] || fail "level $level: the won run wrote no score file"

  name="lazy$level"
  play_solution "$SOLUTIONS/lazy$level.script" "$name"
  if [ "$level" -gt 0 ]; then
    sounded "$name" 17 && fail "level $level is won by dropping the keg at the spawn cell"
    [ -e "$WORK/$name/maps/map$level.hsc" ] && fail "level $level: a lost run wrote a score file"
  fi
  echo "level $level: solution won, lazy strategy $(sounded "$name" 17 && echo won || echo lost)"
}
