#!/usr/bin/env bash
# The real game in a window twice the size (BLASTWICK_SCALE=2) under Xvfb and openbox: the window is
# 1600 x 1200 and shows the menu's frame blown up by whole pixels. F11 makes it fill the 1700 x 1300
# screen with the picture as wide as the screen (1700 x 1275) centred on black, and a click at the
# editor's save square, at 2.125 times its place plus the black bar, saves the map: the file
# appears, the same bytes the headless program saves for a click at the square's own place. F11
# again gives the window back.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: the installed copy's X window is the Linux build's"
  exit 77
fi
# shellcheck source=x_lib.bash
source "$(dirname "$0")/x_lib.bash"

x_test_setup Xvfb openbox xdotool import convert compare xprop

# The game in a folder of its own, and the headless reference: the menu frame, then the editor
# opened with E and its save square clicked.
x_editor_save_reference

start_x_with_openbox 1700x1300 "$WORK"

BLASTWICK_SCALE=2 SDL_AUDIODRIVER=dummy "$WORK/game/blastwick" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
x_await_window
xdotool windowactivate "$WINDOW" >/dev/null 2>&1 || true
# The window can be found by its title before it has grown to its scaled size (seen under the
# sanitizers' slower start): wait for the size rather than read it once.
x_await_window_size 1600x1200 || fail "the window is $WINDOW_SIZE, not 1600x1200"

# The menu, blown up: each game pixel is a 2 x 2 block of the window's.
shown=no
for _ in $(seq 40); do
  if import -window "$WINDOW" "$WORK/window.png" 2>/dev/null &&
    convert "$WORK/window.png" -sample 50% "PNG32:$WORK/halved.png" 2>/dev/null &&
    convert "$WORK/halved.png" -sample 200% "PNG32:$WORK/doubled.png" 2>/dev/null &&
    [ "$("$PNG_TOOL" diff "$WORK/halved.png" "$WORK/menu.png")" = 0 ] &&
    [ "$("$PNG_TOOL" diff "$WORK/doubled.png" "$WORK/window.png")" = 0 ]; then
    shown=yes
    break
  fi
  sleep 0.25
done
[ "$shown" = yes ] || fail "the window never showed the menu at twice its size"

# F11: desktop fullscreen on the 1700 x 1300 screen, the menu 1700 x 1275 (drawn 2x by whole pixels,
# then smoothed), black bars of 12 and 13 rows above and below.
xdotool key F11
x_await_window_size 1700x1300 ||
  fail "F11 made the window $WINDOW_SIZE, not the whole 1700x1300 screen"
shown=no
error=
for _ in $(seq 40); do
  if import -window "$WINDOW" "$WORK/full.png" 2>/dev/null &&
    error=$(x_menu_error "$WORK/full.png" 1700x1275+0+12) && x_menu_close "$error" &&
    [ "$("$PNG_TOOL" pixel "$WORK/full.png" 0 0 1699 11 0 1287 1699 1299 | sort -u)" = "0 0 0 255" ]; then
    shown=yes
    break
  fi
  sleep 0.25
done
[ "$shown" = yes ] ||
  fail "fullscreen never showed the menu across the screen on black (RMSE $error): $("$PNG_TOOL" pixel "$WORK/full.png" 0 0 0 12 2>&1)"

# Hold E in the menu: the editor opens. Then press the left button on the save square: game pixel
# (8, 590) lies at (17, 12 + 1253.75) on the fullscreen picture.
x_click_editor_save 17 1266 "at its fullscreen place"

# F11 again: back to the 1600 x 1200 window.
xdotool key F11
x_await_window_size 1600x1200 || fail "a second F11 left the window $WINDOW_SIZE, not 1600x1200"

xdotool key Escape
sleep 0.3
x_close_game 5
echo "install_scaled_window: ok"
