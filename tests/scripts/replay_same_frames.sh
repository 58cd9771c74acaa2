#!/usr/bin/env bash
# A replay shows the frames of the run it recorded: Trial Run, played live from the menu through
# its solution with a picture of every frame of the run, then its kept best run played with
# --replay with a picture of every frame of play. Frame by frame the two are the same pixels,
# except in the one rectangle where the replay writes its corner label "Replay" (label_box: where
# that text and its outline can colour; nothing more is left out). There every frame must differ,
# so a missing label fails too. The run's last frame of play already shows the results panel,
# whose "PRESS R TO PLAY AGAIN" only the live run has (a replay cannot be played again), so the
# frames compared are the ones before it.
source "$(dirname "$0")/replay_lib.bash"
built PNG_TOOL

level=0
solution="$SOLUTIONS/map$level.script"
[ -f "$solution" ] || fail "level $level has no solution script"
data="$WORK/data"
fresh_data "$data"
# A table already won once (a score of 1 on top), so the live run shows none of the hints Trial
# Run gives until it is won, and still takes first place and keeps its replay.
{ printf '\x01\x00\x00\x00'; head -c 36 /dev/zero; } >"$data/maps/map$level.hsc"
mkdir "$WORK/live" "$WORK/replay"

# The live run, with a picture of every frame K of the run in live/fK.png.
every_frame "$solution" shots >"$WORK/live.script"
run_headless live "$data" --script "$WORK/live.script" --out "$WORK/live"
[ "$CODE" = 0 ] || fail "the live run ended with $CODE: $(cat "$WORK/live.err")"
grep -q ' sound 17$' "$WORK/live.out" || fail "the solution did not win"
rpl="$data/maps/map$level.rpl"
[ -s "$rpl" ] || fail "the first-place win wrote no replay"

# The replay: its frames of play, as many as the file records, each followed by its picture.
frames=$(od -An -tu4 -j24 -N4 "$rpl" | tr -d ' ')
[ "$frames" -gt 60 ] || fail "the replay holds $frames frames"
for ((k = 1; k <= frames; k++)); do printf 'hold 1\nshot f%d.png\n' "$k"; done \
  >"$WORK/replay.script"
run_headless replay "$data" --replay "$rpl" --script "$WORK/replay.script" --out "$WORK/replay"
[ "$CODE" = 0 ] || fail "--replay ended with $CODE: $(cat "$WORK/replay.err")"

box=$(label_box Replay)
compared=$((frames - 1))
for ((k = 1; k <= compared; k++)); do
  [ -f "$WORK/live/f$k.png" ] || fail "the live run has no frame $k"
  [ -f "$WORK/replay/f$k.png" ] || fail "the replay has no frame $k"
  echo "$WORK/replay/f$k.png $WORK/live/f$k.png"
done >"$WORK/pairs"
# shellcheck disable=SC2086
"$PNG_TOOL" diffs $box <"$WORK/pairs" >"$WORK/differences" || fail "cannot compare the frames"
[ "$(wc -l <"$WORK/differences")" = "$compared" ] || fail "not every frame was compared"
awk -v box="$box" '
  $1 == 0 { print "frame " NR ": no \"Replay\" label in (" box ")"; exit 1 }
  $2 != 0 { print "frame " NR ": " $2 " pixels differ from the live run outside the label"; exit 1 }
' "$WORK/differences" >"$WORK/verdict" || fail "$(cat "$WORK/verdict")"
echo "level $level: $compared frames, the same pixels live and replayed but for the label in ($box)"
