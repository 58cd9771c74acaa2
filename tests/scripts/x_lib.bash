# Sourced by the whole-program tests that need a real window: an Xvfb server with the openbox
# window manager (which gives a new window the focus; without one the game rightly pauses). Built
# on test_lib.bash (fail, skip, WORK and the programs).
# shellcheck source=test_lib.bash
source "$(dirname "${BASH_SOURCE[0]}")/test_lib.bash"

# The processes x_stop_processes ends when the test does.
XVFB_PID=
WM_PID=
GAME_PID=
at_exit x_stop_processes

# x_test_setup TOOL...: skips the test unless every tool is installed and fails it unless the game
# and bw-png-tool are built. At exit the game (GAME_PID), the window manager and the server are
# stopped, before WORK is removed.
x_test_setup() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
  done
  built GAME PNG_TOOL
}

x_stop_processes() {
  local pid
  for pid in $GAME_PID $WM_PID $XVFB_PID; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
}

# start_x_with_openbox SIZE LOGS: starts both, sets XVFB_PID, WM_PID and DISPLAY, leaves their logs
# in the folder LOGS. Skips the test where no X server can be started at all.
start_x_with_openbox() {
  local size=$1 logs=$2
  # -noreset: the server must not restart when its last client (the readiness probe) leaves, or
  # the next client can find no display while it does. Xvfb picks a free display number itself
  # and tells it through descriptor 3.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$logs/display" \
    >"$logs/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local display=
  for _ in $(seq 100); do
    if [ -s "$logs/display" ] && xprop -display ":$(head -n 1 "$logs/display")" -root >/dev/null 2>&1; then
      display=":$(head -n 1 "$logs/display")"
      break
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] || skip "no X server could be started: $(cat "$logs/xvfb.log" 2>/dev/null)"
  export DISPLAY=$display
  unset WAYLAND_DISPLAY

  openbox >"$logs/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$logs/openbox.log")"
}

# close_with_alt_f4 PID SECONDS WHAT: presses Alt+F4, openbox's close (a real close request to the
# focused window), and waits up to SECONDS for the process PID, a child of this shell, to end.
# Fails the test, naming WHAT, if it is still running then; otherwise leaves its exit code in
# CLOSED_CODE.
close_with_alt_f4() {
  local pid=$1 seconds=$2 what=$3
  xdotool key alt+F4
  CLOSED_CODE=
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      CLOSED_CODE=$?
      return 0
    fi
    sleep 0.1
  done
  fail "$what did not end within $seconds seconds of Alt+F4"
}

# x_await_window: waits for the game started as GAME_PID to show a window titled Blastwick and
# sets WINDOW to it; fails the test, with the game's log ($WORK/game.log), if none shows. Searching
# can trip over a window that vanishes meanwhile (openbox's own), so it asks again until found.
x_await_window() {
  WINDOW=
  for _ in $(seq 150); do
    WINDOW=$(xdotool search --name '^Blastwick$' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.2
  done
  [ -n "$WINDOW" ] || fail "no window titled Blastwick appeared: $(cat "$WORK/game.log")"
}

# x_window_size: the inside size of WINDOW as WxH.
x_window_size() {
  xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p'
}

# x_await_window_size WxH: waits up to ten seconds for WINDOW's inside size to become WxH; leaves
# the last size seen in WINDOW_SIZE (for the caller's message when it never does).
x_await_window_size() {
  for _ in $(seq 40); do
    WINDOW_SIZE=$(x_window_size)
    [ "$WINDOW_SIZE" = "$1" ] && return 0
    sleep 0.25
  done
  return 1
}

# x_editor_save_reference: a folder of the game's own in $WORK/game (the executable beside its
# data) and a copy of the data in $WORK/ref, both without the level of slot 0, so that saving it
# makes a new file. The headless program then draws the reference: the menu frame in
# $WORK/menu.png, then the editor opened with E and its save square (game pixel 8, 590) clicked,
# which saves $WORK/ref/maps/map0.map.
x_editor_save_reference() {
  mkdir "$WORK/game" "$WORK/ref"
  cp "$BW_BUILD/blastwick" "$WORK/game/"
  local dir
  for dir in game ref; do
    cp -r "$BW_BUILD/graphics" "$BW_BUILD/sound" "$BW_BUILD/maps" "$WORK/$dir/"
    rm -f "$WORK/$dir"/maps/map0.*
  done
  cat >"$WORK/ref.txt" <<'S'
hold 2
shot menu.png
hold 3 E
hold 2
hold 2 mouse 8 590
hold 2 mouse 8 590 lmb
hold 2 mouse 8 590
S
  "$HEADLESS" --data "$WORK/ref" --script "$WORK/ref.txt" --out "$WORK" \
    >"$WORK/ref.out" 2>&1 || fail "the headless reference failed: $(cat "$WORK/ref.out")"
  [ -f "$WORK/ref/maps/map0.map" ] || fail "the headless editor saved no map0.map"
}

# x_click_editor_save X Y WHERE: in the game's menu in WINDOW, holds E to open the editor and
# presses the left button at the window's point (X, Y), where its save square shows; the game in
# $WORK/game must then save the same map0.map as the reference. WHERE says in a failure where
# the square was.
x_click_editor_save() {
  xdotool keydown e
  sleep 1
  xdotool keyup e
  sleep 0.3
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  for _ in $(seq 50); do
    [ -f "$WORK/game/maps/map0.map" ] && break
    sleep 0.1
  done
  [ -f "$WORK/game/maps/map0.map" ] || fail "a click on the save square $3 saved no map"
  cmp -s "$WORK/game/maps/map0.map" "$WORK/ref/maps/map0.map" ||
    fail "the saved map differs from the one the headless editor saves"
}

# x_menu_error PICTURE CROP: how far the part CROP (WxH+X+Y) of PICTURE, scaled back to 800 x 600,
# is from the reference menu frame $WORK/menu.png, as ImageMagick's normalised RMSE; empty when
# they could not be compared.
x_menu_error() {
  convert "$1" -crop "$2" +repage -resize '800x600!' "PNG32:$WORK/scaled_back.png" &&
    compare -metric RMSE "$WORK/scaled_back.png" "$WORK/menu.png" null: 2>&1 |
    sed -n 's/.*(\(.*\)).*/\1/p'
}

# x_menu_close ERROR: true when ERROR (from x_menu_error) says the picture is the menu: scaling by
# a fraction smooths its edges a little, nothing more.
x_menu_close() {
  awk -v e="$1" 'BEGIN { exit !(e != "" && e < 0.08) }'
}

# x_close_game SECONDS: closes the game (GAME_PID) with Alt+F4; fails the test unless it ends
# within SECONDS with exit code 0.
x_close_game() {
  close_with_alt_f4 "$GAME_PID" "$1" "the game"
  GAME_PID=
  [ "$CLOSED_CODE" -eq 0 ] || fail "the game ended with exit code $CLOSED_CODE: $(cat "$WORK/game.log")"
}
