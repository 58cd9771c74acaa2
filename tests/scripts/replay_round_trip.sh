#!/usr/bin/env bash
# Every shipped level, played live from the menu through its solution, keeps its won run as
# maps/map<N>.rpl (first place on an empty table); played back with --replay, the record gives
# the same state after every frame of play and the same sounds in the same frames. The replay made
# at build time from the same solution (demo/map<N>.rpl) is the same file byte for byte.
source "$(dirname "$0")/replay_lib.bash"

# normalise OUT OFFSET: the sound and state lines of a run, frames counted from its first frame;
# the menu's choose sound, which only the live run has, left out.
normalise() {
  awk -v off="$2" '
    $2 == "sound" && $3 == "20" { next }
    ($2 == "sound" || $2 == "state") && $1 > off { $1 = $1 - off; print }
  ' "$1"
}

for level in 0 1 2 3 4 5 6 7 8 9; do
  solution="$SOLUTIONS/map$level.script"
  [ -f "$solution" ] || fail "level $level has no solution script"
  data="$WORK/data$level"
  fresh_data "$data"
  every_frame "$solution" >"$WORK/live$level.script"
  run_headless "live$level" "$data" --script "$WORK/live$level.script"
  [ "$(code_of "live$level")" = 0 ] || fail "level $level: the live run ended with $(code_of "live$level")"
  grep -q ' sound 17$' "$WORK/live$level.out" || fail "level $level: the solution did not win"
  rpl="$data/maps/map$level.rpl"
  [ -s "$rpl" ] || fail "level $level: the first-place win wrote no replay"

  run_headless "replay$level" "$data" --replay "$rpl"
  [ "$(code_of "replay$level")" = 0 ] ||
    fail "level $level: --replay ended with $(code_of "replay$level"): $(cat "$WORK/replay$level.err")"
  [ -s "$WORK/replay$level.err" ] && fail "level $level: --replay wrote to standard error"

  normalise "$WORK/replay$level.out" 0 >"$WORK/replay$level.lines"
  last=$(awk '$2 == "state" { f = $1 } END { print f + 0 }' "$WORK/replay$level.lines")
  [ "$last" -gt 60 ] || fail "level $level: the replay played $last frames"
  grep -q ' endCounter=60 ' <(tail -1 "$WORK/replay$level.lines") ||
    fail "level $level: the replay's last frame of play did not end the run"
  offset=$(frames_before_run "$solution")
  normalise "$WORK/live$level.out" "$offset" | awk -v last="$last" '$1 <= last' \
    >"$WORK/live$level.lines"
  if ! diff -q "$WORK/live$level.lines" "$WORK/replay$level.lines" >/dev/null; then
    diff "$WORK/live$level.lines" "$WORK/replay$level.lines" | head -6 >&2
    fail "level $level: the replay differs from the live run"
  fi
  if [ -f "$BW_BUILD/demo/map$level.rpl" ]; then
    cmp -s "$rpl" "$BW_BUILD/demo/map$level.rpl" ||
      fail "level $level: the game's record differs from the one made at build time"
  fi
  echo "level $level: $last frames, $(grep -c ' sound ' "$WORK/replay$level.lines") sounds, identical"
done

# A replay of a map that has changed since it was recorded is refused and plays nothing: one
# barrel of level 0 turned into floor.
data="$WORK/data0"
python3 - "$data/maps/map0.map" <<'P' || fail "cannot change the map"
import sys
path = sys.argv[1]
b = bytearray(open(path, "rb").read())
i = b.index(2, 12)
b[i] = 0
open(path, "wb").write(b)
P
run_headless changed "$data" --replay "$data/maps/map0.rpl"
[ "$(code_of changed)" = 5 ] || fail "a replay of a changed map ended with $(code_of changed), not 5"
grep -q 'Replay refused: map0 has changed' "$WORK/changed.err" ||
  fail "no reason given for the refusal: $(cat "$WORK/changed.err")"
grep -q -E ' (state|sound) ' "$WORK/changed.out" && fail "the refused replay played"
echo "pass"
