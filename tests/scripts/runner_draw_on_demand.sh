#!/usr/bin/env bash
# By default the runner draws only the frames a shot saves; every one of those pictures is the one
# drawing every frame (--draw-all) gives, byte for byte. A picture owes nothing to the frames
# before it. Played here: the menu's first frames, then Trial Run won from its solution (the
# miner walking, the fuse burning, barrels blasting into flames and debris, the results panel),
# with shots at single frames, at frames side by side and at the very first frame; and the menu's
# demo replayed with --replay. The printed lines are the same either way too.
source "$(dirname "$0")/replay_lib.bash"

solution="$SOLUTIONS/map0.script"
[ -f "$solution" ] || fail "level 0 has no solution script"
total=$(awk '$1 == "hold" { n += $2 } END { print n }' "$solution")
wanted="1 f1.png 2 f2.png"
for ((k = 9; k < total; k += 61)); do wanted+=" $k f$k.png"; done
wanted+=" $((total - 41)) g1.png $((total - 40)) g2.png $((total - 39)) g3.png"
with_shots "$solution" $wanted >"$WORK/shots.script"
shots=$(grep -c '^shot ' "$WORK/shots.script")
[ "$shots" -ge 14 ] || fail "only $shots shots were placed in the solution"

demo=$(find "$BW_BUILD/demo" -name '*.rpl' 2>/dev/null | sort | head -1)
[ -n "$demo" ] || fail "the build made no demo replay"
printf 'hold 1\nshot r1.png\nhold 37\nshot r2.png\nhold 200\nshot r3.png\nhold 1\nshot r4.png\n' \
  >"$WORK/replay.script"

for mode in looked all; do
  options=()
  [ "$mode" = all ] && options+=(--draw-all)
  mkdir -p "$WORK/$mode"
  fresh_data "$WORK/$mode-data"
  run_headless "$mode" "$WORK/$mode-data" --script "$WORK/shots.script" --out "$WORK/$mode" \
    "${options[@]}"
  [ "$CODE" = 0 ] || fail "$mode: exit code $CODE: $(tail -3 "$WORK/$mode.err")"
  grep -q ' sound 17$' "$WORK/$mode.out" || fail "$mode: the solution did not win"
  run_headless "$mode-replay" "$WORK/$mode-data" --replay "$demo" --script "$WORK/replay.script" \
    --out "$WORK/$mode" "${options[@]}"
  [ "$CODE" = 0 ] || fail "$mode --replay: exit code $CODE: $(tail -3 "$WORK/$mode-replay.err")"
done

for out in looked looked-replay; do
  cmp -s "$WORK/$out.out" "$WORK/${out/looked/all}.out" ||
    fail "$out: the lines differ from --draw-all: $(diff "$WORK/$out.out" "$WORK/${out/looked/all}.out" | head -6)"
done
count=0
for picture in "$WORK"/all/*.png; do
  name=$(basename "$picture")
  [ -f "$WORK/looked/$name" ] || fail "$name was not saved when drawing on demand"
  cmp -s "$picture" "$WORK/looked/$name" || fail "$name differs from the one drawing every frame gives"
  count=$((count + 1))
done
[ "$count" -eq $((shots + 4)) ] || fail "$count pictures, not $((shots + 4))"
# The shots show different things: a run of the same frame would prove nothing.
distinct=$(sha256sum "$WORK"/all/*.png | cut -d' ' -f1 | sort -u | wc -l)
[ "$distinct" -ge $((count / 2)) ] || fail "only $distinct of $count pictures differ from one another"
echo "$count pictures drawn on demand are those drawing every frame gives, lines the same"
