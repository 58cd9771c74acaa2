#!/usr/bin/env bash
# The pictures the game holds at once have a memory budget: a data folder whose pictures together
# would take more (each within the 4096 x 4096 a single picture may have) is refused at start like
# a missing file: one line names the largest picture and the folder, the exit code is 4, nothing is
# played, and it is quick. It holds under an address-space limit of 1.5 GB (ulimit -v 1500000),
# where loading such a set would end the program. A set within the budget still plays.
source "$(dirname "$0")/shell_lib.bash"

printf 'hold 30 RETURN\nhold 30\nshot played.png\n' >"$WORK/go.txt"

# An address-space limit stops a sanitizer build from starting at all (it maps terabytes of shadow
# memory), and Wine cannot take one: there the budget is tried without the limit.
limit=(ulimit -v 1500000)
if [ "${BW_PLATFORM:-}" = windows ] || grep -q __asan_init "$HEADLESS" 2>/dev/null; then
  echo "note: no address-space limit here (sanitizer build or Windows); the budget is tried without it"
  limit=(true)
fi

big="$WORK/big.png"
tall="$WORK/tall.png"
"$PNG_TOOL" solid "$big" 4096 4096 0 0 0 0 || fail "cannot make a 4096 x 4096 picture"
"$PNG_TOOL" solid "$tall" 4096 3072 0 0 0 0 || fail "cannot make a 4096 x 3072 picture"

# case|pictures replaced (file=source ...)|exit code|file the message names
# 4096 x 4096 takes 64 MB, 4096 x 3072 48 MB, of the 256 MB budget. floor.png is loaded four
# times (four tile rows) and so has the largest share when every picture is large.
cases=$(cat <<'T'
every picture large|*=big|4|graphics/floor.png
one very large, four large|gold=big title=tall font=tall num0=tall num1=tall|4|graphics/gold.png
three very large, within the budget|title=big font=big num0=big|0|
T
)
while IFS='|' read -r name pictures want file; do
  d="$WORK/data"
  rm -rf "$d"
  make_data "$d"
  for pair in $pictures; do
    picture=${pair%%=*}
    source_file="$WORK/${pair#*=}.png"
    if [ "$picture" = "*" ]; then
      for f in "$d"/graphics/*.png; do cp "$source_file" "$f"; done
    else
      cp "$source_file" "$d/graphics/$picture.png"
    fi
  done
  rm -f "$WORK/played.png"
  CODE=0
  start=$SECONDS
  ("${limit[@]}" && exec "$HEADLESS" --data "$d" --script "$WORK/go.txt" --out "$WORK") \
    >"$WORK/go.out" 2>"$WORK/go.err" || CODE=$?
  took=$((SECONDS - start))
  [ "$CODE" -eq "$want" ] || fail "$name: exit code $CODE, not $want: $(head -c 500 "$WORK/go.err")"
  if [ "$want" -eq 0 ]; then
    [ -s "$WORK/played.png" ] || fail "$name: the game did not play: $(cat "$WORK/go.out")"
    continue
  fi
  [ "$(cat "$WORK/go.out")" = "end 0 exit 4" ] || fail "$name: the program ran: $(cat "$WORK/go.out")"
  [ "$(wc -l <"$WORK/go.err")" -eq 1 ] || fail "$name: not one line on stderr: $(cat "$WORK/go.err")"
  [ "${BW_PLATFORM:-}" = windows ] && file=${file//\//\\}
  grep -qF "the largest is the data file $file;" "$WORK/go.err" ||
    fail "$name: $file not named: $(cat "$WORK/go.err")"
  grep -qF "more than the 256 MB" "$WORK/go.err" && grep -qF "looked for its data in $d." "$WORK/go.err" ||
    fail "$name: the reason or the folder is not given: $(cat "$WORK/go.err")"
  # Only headers are read before the refusal: no picture is decoded.
  [ "$took" -le 10 ] || fail "$name: the refusal took $took s"
  [ ! -e "$WORK/played.png" ] || fail "$name: a frame was shot"
done <<<"$cases"
echo pass
