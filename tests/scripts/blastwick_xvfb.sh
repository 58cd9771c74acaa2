#!/usr/bin/env bash
# The real game in a real window: Xvfb with the openbox window manager (which gives the new window
# the focus; without it the game rightly pauses). Keys are held with xdotool keydown ... keyup, as
# a player's fingers would: Up twice to "Instructions", Return into the page, Escape back to the
# menu. Each key stays down until a screenshot of the window shows that the game has acted on it,
# so a slow machine cannot drop a press; the screenshots must equal, pixel for pixel, the frames
# blastwick-headless draws for the same keys from the same data. Then E opens the editor, A is
# tapped until the zoom is 2 (the frame tells the zoom: it must equal one of the frames the
# runner draws for each zoom step), and the mouse, moved with xte (xdotool's pointer moves do not
# reach SDL's cursor under Xvfb), drags a line of barrels and clicks the save square: the saved
# map must equal, byte for byte, the one the runner saves for the same drag at the same zoom, so
# the real window's cursor paints the cells under it at zoom 2. Alt+F4 is a real close request,
# after which the game must end with code 0. Without any screen the game must end at once with a
# code other than 0.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: the Linux game's X window; the Windows window test is wine_window"
  exit 77
fi
set -u

# shellcheck source=x_lib.bash
source "$(dirname "$0")/x_lib.bash"

x_test_setup Xvfb openbox xdotool import xprop xte xwininfo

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
hold 1 ESCAPE
shot back.png
S
"$HEADLESS" --data "$WORK" --script "$WORK/reference.txt" --out "$WORK" \
  >"$WORK/reference.out" 2>&1 || fail "the reference frames could not be drawn: $(cat "$WORK/reference.out")"
for shot in start row11 row10 page back; do
  [ -f "$WORK/$shot.png" ] || fail "no reference frame $shot.png"
done

# At its natural size, so that the window shows the game's pixels one for one.
BLASTWICK_SCALE=1 SDL_AUDIODRIVER=dummy "$WORK/blastwick" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
x_await_window
xdotool windowactivate "$WINDOW" >/dev/null 2>&1 || true

# wait_for NAME: takes screenshots of the window until one equals the reference frame NAME.png.
wait_for() {
  local differing=unknown
  for _ in $(seq 40); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $1: $(cat "$WORK/game.log")"
    # import has been seen to hang on a busy machine; a stuck one is killed and asked again.
    if timeout -s KILL 10 import -silent -window "$WINDOW" "$WORK/window.png" 2>/dev/null; then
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
press Escape back

# ---- the editor at zoom 2 -------------------------------------------------------------------
# Window pixels become screen pixels through the window's place on the root window (scale 1:
# the 800 x 600 window fits the 1024 x 768 screen once).
origin=$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
read -r window_x window_y <<<"$origin"
pointer() { xte "mousemove $((window_x + $1)) $((window_y + $2))"; }

# The runner draws the editor at every zoom step from 1 (z0) to the top (z61), cursor at (700,300),
# in a folder of its own so that nothing it saves is mixed with the game's files.
ref="$WORK/ref"
mkdir -p "$ref"
cp -r "$WORK/graphics" "$WORK/sound" "$WORK/maps" "$ref/"
{
  echo "hold 1 mouse 700 300"
  echo "hold 1 E mouse 700 300"
  echo "hold 1 mouse 700 300"
  echo "shot z0.png"
  for k in $(seq 61); do
    echo "hold 1 A mouse 700 300"
    echo "shot z$k.png"
  done
} >"$WORK/zooms.txt"
"$HEADLESS" --data "$ref" --script "$WORK/zooms.txt" --out "$WORK" \
  >"$WORK/zooms.out" 2>&1 || fail "the zoom frames could not be drawn: $(cat "$WORK/zooms.out")"

pointer 700 300
xdotool keydown e
wait_for z0
xdotool keyup e
sleep 0.2

# zoom_step: which zoom step the window shows, or nothing when it matches none.
zoom_step() {
  local k
  timeout -s KILL 10 import -silent -window "$WINDOW" "$WORK/window.png" 2>/dev/null || return 0
  for k in $(seq 0 61); do
    if [ "$("$PNG_TOOL" diff "$WORK/window.png" "$WORK/z$k.png")" = 0 ]; then
      echo "$k"
      return 0
    fi
  done
}
# tap KEY: down for about one frame; the game may see it for no frame, one or two.
tap() {
  xdotool keydown "$1"
  sleep 0.02
  xdotool keyup "$1"
  sleep 0.3
}
step=0
for _ in $(seq 60); do
  step=$(zoom_step)
  [ -n "$step" ] || { sleep 0.2; continue; }
  [ "$step" -eq 20 ] && break
  if [ "$step" -lt 20 ]; then tap a; else tap z; fi
done
[ "$step" = 20 ] || fail "the editor's zoom never settled on 2 (last step: '$step')"

# The same drag at zoom 2, with the runner: the frames to wait for and the map it saves.
cat >"$WORK/drag.txt" <<S
hold 1 mouse 700 300
hold 1 E mouse 700 300
hold 1 mouse 700 300
hold 20 A mouse 700 300
hold 1 mouse 300 200
shot d0.png
hold 1 mouse 300 200 lmb
shot d1.png
hold 1 mouse 340 200 lmb
shot d2.png
hold 1 mouse 380 240 lmb
shot d3.png
hold 1 mouse 8 590
shot d4.png
hold 1 mouse 8 590 lmb
shot d5.png
hold 1 mouse 8 590
hold 1 mouse 8 590 RETURN
hold 1 mouse 8 590
S
cp "$WORK/maps/map0.map" "$ref/maps/map0.map"
rm -f "$ref/maps/map0.map.bak"
"$HEADLESS" --data "$ref" --script "$WORK/drag.txt" --out "$WORK" \
  >"$WORK/drag.out" 2>&1 || fail "the drag frames could not be drawn: $(cat "$WORK/drag.out")"
[ -f "$ref/maps/map0.map.bak" ] || fail "the runner's drag was not saved"

pointer 300 200
wait_for d0
xte "mousedown 1"
wait_for d1
pointer 340 200
wait_for d2
pointer 380 240
wait_for d3
xte "mouseup 1"
pointer 8 590
wait_for d4
# The button stays down until the frame shows the question (slot 0 holds a shipped level), so no
# frame can miss it; Enter answers it.
xte "mousedown 1"
wait_for d5
xte "mouseup 1"
# A tap may fall between two frames: tap again until the save is made.
for _ in $(seq 15); do
  [ -f "$WORK/maps/map0.map.bak" ] && break
  tap Return
done
[ -f "$WORK/maps/map0.map.bak" ] || fail "the save square did not save: $(ls "$WORK/maps")"
cmp "$WORK/maps/map0.map" "$ref/maps/map0.map" ||
  fail "the map painted through the window at zoom 2 differs from the runner's"

x_close_game 5
echo "pass"
