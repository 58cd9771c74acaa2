#!/usr/bin/env bash
# Every shipped solution, every lazy strategy and every demo replay prints exactly the state and
# sound lines recorded in expected/solution_lines.sha256. A change to input handling, to the order
# of a step or to what drawing touches must leave those bytes alone; a change that means to alter
# them (a level's layout, a new solution) rewrites the file with
#   BW_WRITE_EXPECTED=1 ctest -R script_solutions_same_lines
# and says why in its commit. Each is played three times: as the runner plays by default (drawing
# only the frames a shot looks at, here none), drawing every frame (--draw-all) and drawing none
# (--no-draw), and all must print the same bytes: what a run does never depends on its drawing.
# shellcheck source=solutions_lib.bash
source "$(dirname "$0")/solutions_lib.bash"

expected="$(dirname "$0")/expected/solution_lines.sha256"
if [ "${BW_PLATFORM:-}" = windows ]; then
  skip "under Wine: windows_same_bytes compares the Windows runner with the Linux one"
fi

# lines NAME ARGS...: plays on a fresh copy of the data and prints "<sha256>  NAME".
lines() {
  local name=$1 data code=0
  shift
  data="$(mktemp -d "$WORK/data.XXXXXX")"
  cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$BW_BUILD/maps" "$data/"
  rm -f "$data"/maps/*.hsc
  "$HEADLESS" --data "$data" --out "$WORK" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" || code=$?
  [ "$code" -eq 0 ] || fail "$name: exit code $code ($(tail -2 "$WORK/$name.err"))"
  grep -q ' state ' "$WORK/$name.out" || fail "$name: no state line"
  echo "$(sha256sum <"$WORK/$name.out" | cut -d' ' -f1)  $name"
}

# play_all [OPTION]: the lines of every solution, lazy strategy and demo replay played with OPTION.
play_all() {
  for script in "$SOLUTIONS"/*.script; do
    lines "$(basename "$script" .script)" "$@" --script "$script"
  done
  for replay in "$BW_BUILD"/demo/*.rpl; do
    lines "demo-$(basename "$replay" .rpl)" "$@" --replay "$replay"
  done
}

play_all >"$WORK/actual.sha256"
[ "$(wc -l <"$WORK/actual.sha256")" -ge 30 ] || fail "fewer than 20 scripts and 10 demo replays were found"
for mode in --draw-all --no-draw; do
  play_all "$mode" >"$WORK/other.sha256"
  diff "$WORK/actual.sha256" "$WORK/other.sha256" >"$WORK/other.diff" ||
    fail "by default, then with $mode, these outputs differ: $(grep '^[<>]' "$WORK/other.diff" | head -8)"
done

if [ -n "${BW_WRITE_EXPECTED:-}" ]; then
  cp "$WORK/actual.sha256" "$expected"
  echo "wrote $expected"
  exit 0
fi
diff "$expected" "$WORK/actual.sha256" >"$WORK/diff" ||
  fail "these outputs changed (expected, then actual): $(grep '^[<>]' "$WORK/diff" | head -8)"
echo "$(wc -l <"$expected") outputs print the recorded state and sound lines, drawn on demand, all or none"
