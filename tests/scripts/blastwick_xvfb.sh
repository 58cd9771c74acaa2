#!/usr/bin/env bash
# The real game in a real window: Xvfb with the openbox window manager (which gives the new window
# the focus; without it the game rightly pauses). Keys are held with xdotool keydown ... keyup, as
# a player's fingers would: Up twice to "Instructions", Return into the page, Space back to the
# menu. Each key stays down until a screenshot of the window shows that the game has acted on it,
# so a slow machine cannot drop a press; the screenshots must equal, pixel for pixel, the frames
# blastwick-headless draws for the same keys from the same data. Alt+F4 is a real close request,
# after which the game must end with code 0. Without any screen the game must end at once with a
# code other than 0.
set -u

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIP: $*" >&2
  exit 77
}
# shellcheck source=x_lib.bash
source "$(dirname "$0")/x_lib.bash"

x_test_setup Xvfb openbox xdotool import xprop

# The game reads and writes its data beside its executable: give it a folder of its own.
cp "$BW_BUILD/blastwick" "$WORK/"
for folder in graphics sound maps; do
  if [ -d "$BW_BUILD/$folder" ]; then cp -r "$BW_BUILD/$folder" "$WORK/"; else mkdir "$WORK/$folder"; fi
done

# Without a screen the window cannot open: the game says why on standard error and ends with a
# code other than 0 instead of running a menu nobody can see (with either renderer word).
for word in "" opengl; do
  code=0
  env -u WAYLAND_DISPLAY DISPLAY=:99999 SDL_AUDIODRIVER=dummy timeout -s KILL 30 \
    "$WORK/blastwick" $word >"$WORK/nodisplay.log" 2>&1 || code=$?
  [ "$code" -ne 0 ] && [ "$code" -ne 137 ] && [ -s "$WORK/nodisplay.log" ] ||
    fail "without a display ('$word') the game gave exit code $code: $(cat "$WORK/nodisplay.log")"
done

start_x_with_openbox 1024x768 "$WORK"

# The frames the window must show, drawn by the headless runner from the same folder.
cat >"$WORK/reference.txt" <<'S'
hold 2
shot start.png
hold 1 UP
shot row11.png
hold 1
hold 1 UP
shot row10.png
hold 1
hold 1 RETURN
shot page.png
hold 1
hold 1 SPACE
shot back.png
S
"$BW_BUILD/blastwick-headless" --data "$WORK" --script "$WORK/reference.txt" --out "$WORK" \
  >"$WORK/reference.out" 2>&1 || fail "the reference frames could not be drawn: $(cat "$WORK/reference.out")"
for shot in start row11 row10 page back; do
  [ -f "$WORK/$shot.png" ] || fail "no reference frame $shot.png"
done

SDL_AUDIODRIVER=dummy "$WORK/blastwick" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
# Searching can trip over a window that vanishes meanwhile (openbox's own); ask again until found.
window=
for _ in $(seq 150); do
  window=$(xdotool search --name '^Blastwick$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.2
done
[ -n "$window" ] || fail "no window titled Blastwick appeared: $(cat "$WORK/game.log")"
xdotool windowactivate "$window" >/dev/null 2>&1 || true

# wait_for NAME: takes screenshots of the window until one equals the reference frame NAME.png.
wait_for() {
  local differing=unknown
  for _ in $(seq 40); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $1: $(cat "$WORK/game.log")"
    # import has been seen to hang on a busy machine; a stuck one is killed and asked again.
    if timeout -s KILL 10 import -silent -window "$window" "$WORK/window.png" 2>/dev/null; then
      differing=$("$PNG_TOOL" diff "$WORK/window.png" "$WORK/$1.png") ||
        fail "the window's picture cannot be compared with $1.png"
      [ "$differing" = 0 ] && return 0
    fi
    sleep 0.25
  done
  cp "$WORK/window.png" "/tmp/blastwick_xvfb_$1.png" 2>/dev/null
  fail "the window never showed $1.png ($differing pixels differ; last screenshot kept as /tmp/blastwick_xvfb_$1.png)"
}
# press KEY NAME: holds KEY until the window shows NAME.png, then lets go.
press() {
  xdotool keydown "$1"
  wait_for "$2"
  xdotool keyup "$1"
  sleep 0.2
}

wait_for start
press Up row11
press Up row10
press Return page
press space back

xdotool key alt+F4
code=
for _ in $(seq 50); do
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    wait "$GAME_PID"
    code=$?
    break
  fi
  sleep 0.1
done
[ -n "$code" ] || fail "the game did not end within 5 seconds of Alt+F4"
GAME_PID=
[ "$code" -eq 0 ] || fail "the game ended with exit code $code: $(cat "$WORK/game.log")"
echo "pass"
