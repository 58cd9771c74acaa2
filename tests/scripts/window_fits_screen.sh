#!/usr/bin/env bash
# The real game's window on three screens under Xvfb and openbox.
# 1. 1280 x 1024: the window opens as large as fits, frame and all wholly on the screen, the picture
#    4:3 inside it. Resized to the odd size 1001 x 677 it keeps 4:3 (902 x 677, black bars of 49
#    and 50 points at the sides), and a click on the editor's save square, where that square now
#    shows, saves the same map the headless editor saves for a click at the square's own place.
# 2. 1024 x 768 with BLASTWICK_SCALE=9: far too large, so the window opens as large as fits. When
#    another window takes the focus, the game pauses and says so: a dark band with "Paused" across
#    the middle of the last frame.
# 3. 1920 x 1080: F11 fills the screen's height with the picture, black bars of 240 at the sides.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: the Linux game's X window under Xvfb"
  exit 77
fi
# shellcheck source=x_lib.bash
source "$(dirname "$0")/x_lib.bash"

x_test_setup Xvfb openbox xdotool xwininfo xprop import convert compare xmessage

x_editor_save_reference

# start_game [VAR=VALUE ...]: starts the game, sets GAME_PID and WINDOW.
start_game() {
  env "$@" SDL_AUDIODRIVER=dummy "$WORK/game/blastwick" >"$WORK/game.log" 2>&1 &
  GAME_PID=$!
  x_await_window
  # The game settles its window's size and place just after it shows; ask for it again then.
  sleep 1
  WINDOW=$(xdotool search --onlyvisible --name '^Blastwick$' 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ] || fail "the window titled Blastwick went away: $(cat "$WORK/game.log")"
  xdotool windowactivate "$WINDOW" >/dev/null 2>&1 || true
  sleep 0.5
}

stop_game() {
  kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  GAME_PID=
}

stop_x() {
  kill "$WM_PID" "$XVFB_PID" 2>/dev/null
  wait "$WM_PID" "$XVFB_PID" 2>/dev/null
  WM_PID=
  XVFB_PID=
}

# check_wholly_on_screen SCREEN_W SCREEN_H: the window and its frame lie inside the screen.
check_wholly_on_screen() {
  local info x y w h extents l r t b
  info=$(xwininfo -id "$WINDOW")
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(echo "$info" | sed -n 's/.*Width: *//p')
  h=$(echo "$info" | sed -n 's/.*Height: *//p')
  extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || fail "openbox gave the window no frame extents"
  IFS=, read -r l r t b <<<"$extents"
  [ $((x - l)) -ge 0 ] && [ $((y - t)) -ge 0 ] && [ $((x + w + r)) -le "$1" ] &&
    [ $((y + h + b)) -le "$2" ] ||
    fail "the window (${w}x${h} at $x,$y, frame $extents) is not wholly on the $1x$2 screen"
}

# check_menu_between_bars NAME CROP WHAT X Y...: half a second after a change of size, a
# screenshot of the window ($WORK/NAME.png) is black at every point (X, Y) and shows the menu,
# scaled, in CROP (WxH+X+Y). WHAT names the window in a failure.
check_menu_between_bars() {
  local name=$1 crop=$2 what=$3 bars error
  shift 3
  sleep 0.5
  import -window "$WINDOW" "$WORK/$name.png" || fail "no screenshot of $what"
  bars=$("$PNG_TOOL" pixel "$WORK/$name.png" "$@" | sort -u)
  [ "$bars" = "0 0 0 255" ] || fail "the side bars of $what are not black: $bars"
  error=$(x_menu_error "$WORK/$name.png" "$crop")
  x_menu_close "$error" || fail "$what does not show the menu in $crop (RMSE $error)"
}

# 1. A 1280 x 1024 screen.
start_x_with_openbox 1280x1024 "$WORK"
start_game
check_wholly_on_screen 1280 1024
size=$(x_window_size)
width=${size%x*}
height=${size#*x}
[ "$width" -gt 1200 ] || fail "on a 1280x1024 screen the window is only $size"
[ $((width * 3 / 4)) -eq "$height" ] || fail "the window $size is not 4:3"

xdotool windowsize "$WINDOW" 1001 677
x_await_window_size 1001x677 || fail "the window could not be resized to 1001x677: $WINDOW_SIZE"
# Black bars left (0..48) and right (951..1000), the picture from 49 to 950 over the whole height.
check_menu_between_bars odd 902x677+49+0 "the 1001x677 window" \
  0 0 48 338 0 676 951 0 1000 338 1000 676

# The editor, and its save square (game pixel 8, 590) at 49 + 8 * 902 / 800, 590 * 677 / 600.
x_click_editor_save 58 666 "of the resized window"
stop_game
stop_x

# 2. BLASTWICK_SCALE=9 on a 1024 x 768 screen.
start_x_with_openbox 1024x768 "$WORK"
start_game BLASTWICK_SCALE=9
check_wholly_on_screen 1024 768
# band_brightness FILE: the mean brightness of the left part of the window's middle band (the
# band lies at 272 to 324 of the game's 600 rows; its text stands in the middle).
band_brightness() {
  local h=${size#*x}
  convert "$1" -crop "200x$((h * 40 / 600))+0+$((h * 278 / 600))" +repage -colorspace Gray \
    -format '%[fx:mean]' info:
}
size=$(x_window_size)
import -window "$WINDOW" "$WORK/focused.png" || fail "no screenshot of the window"
xmessage -geometry +0+0 "another window" &
OTHER_PID=$!
darker=no
for _ in $(seq 20); do
  sleep 0.25
  import -window "$WINDOW" "$WORK/unfocused.png" 2>/dev/null || continue
  awk -v a="$(band_brightness "$WORK/focused.png")" -v b="$(band_brightness "$WORK/unfocused.png")" \
    'BEGIN { exit !(b < a * 0.6) }' && darker=yes && break
done
kill "$OTHER_PID" 2>/dev/null
wait "$OTHER_PID" 2>/dev/null
[ "$darker" = yes ] || fail "with the focus elsewhere the window shows no paused band"
stop_game
stop_x

# 3. F11 on a 1920 x 1080 screen: the picture 1440 x 1080 between black bars of 240.
start_x_with_openbox 1920x1080 "$WORK"
start_game
xdotool key F11
x_await_window_size 1920x1080 || fail "F11 made the window $WINDOW_SIZE, not 1920x1080"
check_menu_between_bars full 1440x1080+240+0 "the fullscreen window" \
  0 0 239 0 239 1079 1680 0 1680 1079 1919 540
stop_game
echo "window_fits_screen: ok"
