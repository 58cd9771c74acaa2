#!/usr/bin/env bash
# Instant key taps in a real window: xdotool key sends a key's press and release back to back, so
# both reach the game between two of its frames. Each tap acts exactly once: Down moves the menu
# one row (the window must show the frame blastwick-headless draws for one Down), Return starts the
# selected level, and Escape, tapped in the run, gives it up and brings the menu back.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: the Linux game's X window"
  exit 77
fi
set -u

# shellcheck source=x_lib.bash
source "$(dirname "$0")/x_lib.bash"

x_test_setup Xvfb openbox xdotool import xprop

cp "$BW_BUILD/blastwick" "$WORK/"
for folder in graphics sound maps; do
  if [ -d "$BW_BUILD/$folder" ]; then cp -r "$BW_BUILD/$folder" "$WORK/"; else mkdir "$WORK/$folder"; fi
done

start_x_with_openbox 1024x768 "$WORK"

cat >"$WORK/reference.txt" <<'S'
hold 2
shot start.png
hold 1 tap:DOWN
shot row1.png
hold 1
hold 1 tap:DOWN
shot row2.png
hold 1
hold 1 tap:RETURN
hold 30
hold 1 tap:ESCAPE
shot back.png
S
"$BW_HEADLESS" --data "$WORK" --script "$WORK/reference.txt" --out "$WORK" \
  >"$WORK/reference.out" 2>&1 || fail "the reference frames could not be drawn: $(cat "$WORK/reference.out")"

BLASTWICK_SCALE=1 SDL_AUDIODRIVER=dummy "$WORK/blastwick" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
x_await_window
xdotool windowactivate "$WINDOW" >/dev/null 2>&1 || true

# shows NAME: whether a screenshot of the window now equals NAME.png.
shows() {
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(cat "$WORK/game.log")"
  timeout -s KILL 10 import -silent -window "$WINDOW" "$WORK/window.png" 2>/dev/null || return 1
  [ "$("$PNG_TOOL" diff "$WORK/window.png" "$WORK/$1.png")" = 0 ]
}
# wait_for NAME: until the window shows NAME.png (ten seconds at most).
wait_for() {
  for _ in $(seq 40); do
    shows "$1" && return 0
    sleep 0.25
  done
  cp "$WORK/window.png" "/tmp/x_instant_taps_$1.png" 2>/dev/null
  fail "the window never showed $1.png (last screenshot kept as /tmp/x_instant_taps_$1.png)"
}
# tap KEY NAME: one instant tap, after which the window must show NAME.png and keep showing it.
tap() {
  xdotool key --delay 0 "$1"
  wait_for "$2"
  sleep 0.5
  shows "$2" || fail "after $1 the window went on past $2.png"
}

wait_for start
tap Down row1
tap Down row2
# Return starts the level: the menu's frame goes away.
xdotool key --delay 0 Return
for _ in $(seq 40); do
  shows row2 || break
  sleep 0.25
done
shows row2 && fail "Return's tap did not start the level"
sleep 0.5
tap Escape back
close_with_alt_f4 "$GAME_PID" 20 "the game"
GAME_PID=
[ "$CLOSED_CODE" = 0 ] || fail "the game ended with code $CLOSED_CODE after Alt+F4"
echo "pass"
