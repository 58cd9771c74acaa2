#!/usr/bin/env bash
# solution_pass.bash LEVEL: everything the shipped solution of one level must do, from one live
# play of it (CMake runs it once per level, so the levels share the cores):
#
# - Played from the menu as a player plays it, the solution wins: win.wav (sound 17) plays, die.wav
#   (sound 15) never does, the level's score file is written, and the win, first on the table,
#   keeps its run as maps/map<N>.rpl.
# - That kept replay, played back with --replay, gives the same state after every frame of play and
#   the same sounds in the same frames as the live run, its last frame of play ending the run; it is
#   byte for byte the replay the build made for the menu's demo (demo/map<N>.rpl). At a handful of
#   frames spread over the run the replay shows the same pixels as the live run, except in the one
#   rectangle where it writes its corner label "Replay" (label_box), which must differ there, so a
#   missing label fails too. The run's last frame already shows the results panel, whose "PRESS R
#   TO PLAY AGAIN" only the live run has, so the frames compared are the ones before it.
# - The lazy strategy (keg dropped at the spawn cell, then walk away) loses every level after the
#   first: no win.wav and no score file. It is played without drawing (--no-draw).
# - The solution, the lazy strategy and the demo replay print exactly the state and sound lines
#   recorded in expected/solution_lines.sha256 (the solution's lines as its plain script prints
#   them: the extra lines of this pass left out). A change to input handling, to the order of a step
#   or to what drawing touches must leave those bytes alone. Lines are recorded only where a drawn
#   and an undrawn run print them alike; here the solution draws every frame (--draw-all), its
#   replay only the frames it pictures (the runner's default) and the lazy strategy none, so what a
#   run does never depends on its drawing. A change that means
#   to alter them (a level's layout, a new solution) rewrites the file with
#     BW_WRITE_EXPECTED=1 ctest -R script_solution_pass
#   and says why in its commit.
# - Every frame of the live run is drawn twice, from the kept tile grid and afresh
#   (BLASTWICK_CHECK_LAYER), and the run stops at the first frame where the two differ; the lazy
#   strategy and the demo replay are checked so by kept_layer_level.bash.
# - Level 0 also shows that a replay of a map changed since it was recorded is refused.
# shellcheck source=replay_lib.bash
source "$(dirname "$0")/replay_lib.bash"
built PNG_TOOL

level=${1:?usage: solution_pass.bash LEVEL}
solution="$SOLUTIONS/map$level.script"
lazy="$SOLUTIONS/lazy$level.script"
demo="$BW_BUILD/demo/map$level.rpl"
expected="$(dirname "$0")/expected/solution_lines.sha256"
[ -f "$BW_BUILD/maps/map$level.map" ] || fail "level $level has no map"
[ -f "$solution" ] || fail "level $level has no solution script"
[ -f "$lazy" ] || fail "level $level has no lazy script"
# Under Wine the recorded lines are not compared: windows_same_bytes compares the Windows runner
# with the Linux one.
compare_lines=1
[ "${BW_PLATFORM:-}" = windows ] && compare_lines=0

# rpl_frames FILE: the frames of play a replay file records.
rpl_frames() { od -An -tu4 -j24 -N4 "$1" | tr -d ' '; }

# plain_lines SCRIPT OUT: the lines OUT (a run of every_frame SCRIPT) holds that the plain SCRIPT
# prints too: its pictures and the state lines of frames where SCRIPT asks for none left out.
plain_lines() {
  awk '
    FNR == NR { if ($1 == "hold") f += $2; else if ($1 == "state") want[f]++; next }
    $2 == "shot" && $3 ~ /^f[0-9]+\.png$/ { next }
    $2 == "state" { if (seen[$1]++ >= want[$1] + 0) next }
    { print }
  ' "$1" "$2"
}

# hash_of FILE: the sha256 of FILE's bytes.
hash_of() { sha256sum <"$1" | cut -d' ' -f1; }

# normalise OUT OFFSET: the sound and state lines of a run, frames counted from its first frame;
# the menu's choose sound, which only the live run has, left out.
normalise() {
  awk -v off="$2" '
    $2 == "sound" && $3 == "20" { next }
    ($2 == "sound" || $2 == "state") && $1 > off { $1 = $1 - off; print }
  ' "$1"
}

# The frames pictured: six spread from the run's first frame to the last before the results panel
# (the run's length is the demo's, which the kept replay must equal; else the script's).
if [ -f "$demo" ]; then
  length=$(rpl_frames "$demo")
else
  length=$(awk '/^clock /{ run = 1; next } run && $1 == "hold" { n += $2 } END { print n + 0 }' \
    "$solution")
fi
[ "$length" -gt 60 ] || fail "level $level: the run is $length frames long"
shots=()
for i in 0 1 2 3 4 5; do shots+=($((1 + i * (length - 2) / 5))); done

# The live run, from the menu, with a state line after every frame of the run and the pictures.
data="$WORK/data"
fresh_data "$data"
table="$data/maps/map$level.hsc"
if [ "$level" = 0 ]; then
  # Trial Run shows hints until it is won, and a replay shows none: a table already won once (a
  # score of 1 on top) keeps them out of the live run, which still takes first place.
  { printf '\x01\x00\x00\x00'; head -c 36 /dev/zero; } >"$table"
  cp "$table" "$WORK/table.before"
fi
mkdir "$WORK/live" "$WORK/replay"
every_frame "$solution" "${shots[@]}" >"$WORK/live.script"
BLASTWICK_CHECK_LAYER=1 run_headless live "$data" --script "$WORK/live.script" --out "$WORK/live" \
  --draw-all
[ "$CODE" = 0 ] || fail "level $level: the live run ended with $CODE: $(cat "$WORK/live.err")"
grep -q 'Kept tile layer' "$WORK/live.err" && fail "level $level: $(grep 'Kept tile layer' "$WORK/live.err")"
grep -q '^[0-9]* state ' "$WORK/live.out" || fail "level $level: the script did not play to its end"
final_state=$(grep ' state ' "$WORK/live.out" | tail -1)
grep -q '^[0-9]* sound 15$' "$WORK/live.out" &&
  fail "level $level: the miner dies in his own solution ($final_state)"
grep -q '^[0-9]* sound 17$' "$WORK/live.out" ||
  fail "level $level: the solution does not win ($final_state)"
[ -s "$table" ] || fail "level $level: the won run wrote no score file"
if [ -f "$WORK/table.before" ]; then
  cmp -s "$table" "$WORK/table.before" && fail "level $level: the won run left the score table as it was"
fi
rpl="$data/maps/map$level.rpl"
[ -s "$rpl" ] || fail "level $level: the first-place win wrote no replay"
if [ -f "$demo" ]; then
  cmp -s "$rpl" "$demo" || fail "level $level: the game's record differs from the one made at build time"
fi
plain_lines "$solution" "$WORK/live.out" >"$WORK/solution.lines"

# The kept replay, stopping at the same frames for its pictures.
frames=$(rpl_frames "$rpl")
[ "$frames" -gt 60 ] || fail "level $level: the replay holds $frames frames"
at=0
for k in "${shots[@]}"; do
  printf 'hold %d\nshot f%d.png\n' $((k - at)) "$k"
  at=$k
done >"$WORK/replay.script"
run_headless replay "$data" --replay "$rpl" --script "$WORK/replay.script" --out "$WORK/replay"
[ "$CODE" = 0 ] || fail "level $level: --replay ended with $CODE: $(cat "$WORK/replay.err")"
[ -s "$WORK/replay.err" ] && fail "level $level: --replay wrote to standard error"
grep -v ' shot ' "$WORK/replay.out" >"$WORK/demo.lines"

normalise "$WORK/replay.out" 0 >"$WORK/replay.lines"
last=$(awk '$2 == "state" { f = $1 } END { print f + 0 }' "$WORK/replay.lines")
[ "$last" = "$frames" ] || fail "level $level: the replay played $last of its $frames frames"
grep -q ' endCounter=60 ' <(tail -1 "$WORK/replay.lines") ||
  fail "level $level: the replay's last frame of play did not end the run"
normalise "$WORK/live.out" "$(frames_before_run "$solution")" | awk -v last="$last" '$1 <= last' \
  >"$WORK/live.lines"
if ! diff -q "$WORK/live.lines" "$WORK/replay.lines" >/dev/null; then
  diff "$WORK/live.lines" "$WORK/replay.lines" | head -6 >&2
  fail "level $level: the replay differs from the live run"
fi

box=$(label_box Replay)

for k in "${shots[@]}"; do
  [ "$k" -lt "$frames" ] || continue
  [ -f "$WORK/live/f$k.png" ] || fail "level $level: the live run has no picture of frame $k"
  [ -f "$WORK/replay/f$k.png" ] || fail "level $level: the replay has no picture of frame $k"
  echo "$WORK/replay/f$k.png $WORK/live/f$k.png"
done >"$WORK/pairs"
compared=$(wc -l <"$WORK/pairs")
[ "$compared" -ge 5 ] || fail "level $level: only $compared frames to compare"
# shellcheck disable=SC2086
"$PNG_TOOL" diffs $box <"$WORK/pairs" >"$WORK/differences" || fail "cannot compare the frames"
[ "$(wc -l <"$WORK/differences")" = "$compared" ] || fail "not every frame was compared"
paste "$WORK/pairs" "$WORK/differences" | awk -v box="$box" '
  { n = split($1, p, "/"); frame = p[n] }
  $3 == 0 { print frame ": no \"Replay\" label in (" box ")"; exit 1 }
  $4 != 0 { print frame ": " $4 " pixels differ from the live run outside the label"; exit 1 }
' >"$WORK/verdict" || fail "level $level: $(cat "$WORK/verdict")"

# The lazy strategy, on data of its own (no score file of the win can count), drawing nothing.
fresh_data "$WORK/lazy"
run_headless lazy "$WORK/lazy" --script "$lazy" --no-draw
[ "$CODE" = 0 ] || fail "level $level: the lazy run ended with $CODE: $(cat "$WORK/lazy.err")"
grep -q '^[0-9]* state ' "$WORK/lazy.out" || fail "level $level: the lazy script did not play to its end"
lazy_won=lost
grep -q '^[0-9]* sound 17$' "$WORK/lazy.out" && lazy_won=won
if [ "$level" -gt 0 ]; then
  [ "$lazy_won" = won ] && fail "level $level is won by dropping the keg at the spawn cell"
  [ -e "$WORK/lazy/maps/map$level.hsc" ] && fail "level $level: a lost run wrote a score file"
fi

# The recorded lines, or with BW_WRITE_EXPECTED set this level's lines written in their place (the
# file locked meanwhile: the levels run side by side).
printf '%s  lazy%s\n%s  map%s\n' "$(hash_of "$WORK/lazy.out")" "$level" \
  "$(hash_of "$WORK/solution.lines")" "$level" >"$WORK/actual.sha256"
[ -f "$demo" ] && echo "$(hash_of "$WORK/demo.lines")  demo-map$level" >>"$WORK/actual.sha256"
if [ -n "${BW_WRITE_EXPECTED:-}" ]; then
  # Lines are recorded only when drawing leaves them alone: each is played once more the other way
  # (the solution's plain script and the demo replay without drawing, the lazy strategy drawn), so
  # every recorded line is both what a drawn and an undrawn run prints.
  fresh_data "$WORK/again"
  run_headless again-map "$WORK/again" --script "$solution" --no-draw
  cmp -s "$WORK/again-map.out" "$WORK/solution.lines" ||
    fail "level $level: the solution prints other lines without drawing"
  fresh_data "$WORK/again-lazy"
  run_headless again-lazy "$WORK/again-lazy" --script "$lazy" --draw-all
  cmp -s "$WORK/again-lazy.out" "$WORK/lazy.out" ||
    fail "level $level: the lazy strategy prints other lines drawn than undrawn"
  if [ -f "$demo" ]; then
    run_headless again-demo "$WORK/again" --replay "$demo" --no-draw
    cmp -s "$WORK/again-demo.out" "$WORK/demo.lines" ||
      fail "level $level: the demo replay prints other lines without drawing"
  fi
  (
    flock 9
    # Lines in the order lazy<N>, map<N>, demo-map<N>, each group by name.
    { grep -v -E "  (lazy|map|demo-map)$level\$" "$expected"; cat "$WORK/actual.sha256"; } |
      awk '{ g = $2 ~ /^lazy/ ? 0 : $2 ~ /^map/ ? 1 : 2; print g, $0 }' |
      LC_ALL=C sort -k1,1n -k3,3 | cut -d' ' -f2- >"$WORK/expected.new"
    cat "$WORK/expected.new" >"$expected"
  ) 9<"$expected"
  echo "level $level: wrote its lines in $expected"
elif [ "$compare_lines" = 1 ]; then
  while read -r hash name; do
    grep -q -x "$hash  $name" "$expected" || fail "level $level: $name prints other lines than recorded"
  done <"$WORK/actual.sha256"
fi

if [ "$level" = 0 ]; then
  # A replay of a map that has changed since it was recorded is refused and plays nothing: one
  # barrel turned into floor.
  python3 - "$data/maps/map0.map" <<'P' || fail "cannot change the map"
import sys
path = sys.argv[1]
b = bytearray(open(path, "rb").read())
i = b.index(2, 12)
b[i] = 0
open(path, "wb").write(b)
P
  run_headless changed "$data" --replay "$rpl" --no-draw
  [ "$CODE" = 5 ] || fail "a replay of a changed map ended with $CODE, not 5"
  grep -q 'Replay refused: map0 has changed' "$WORK/changed.err" ||
    fail "no reason given for the refusal: $(cat "$WORK/changed.err")"
  grep -q -E ' (state|sound) ' "$WORK/changed.out" && fail "the refused replay played"
fi
echo "level $level: solution won in $frames frames, replayed identically ($compared pictures" \
  "compared), lazy strategy $lazy_won"
