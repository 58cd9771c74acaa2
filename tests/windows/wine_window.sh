#!/usr/bin/env bash
# The Windows game in a real window: blastwick.exe, copied with its DLLs and data into a folder of
# its own, runs under Wine in Xvfb with the openbox window manager (which gives the new window the
# focus; without it the game rightly pauses). Screenshots of the window must equal, pixel for
# pixel, the menu frames the Windows headless runner draws from the same folder: the menu as it
# opens, and the second row chosen once Down is held (the key stays down until the window shows
# it, so a slow machine cannot drop the press; before it the window must NOT show that frame, so
# the comparison is known to tell the two apart). Alt+F4 is a real close request, after which the
# game must end with code 0.
#
# Wine's desktop process draws through the display of the program that started its server, so the
# game gets a server of its own: the test waits for any server of the prefix to end before it
# starts (ctest runs it alone) and for the game's to end after it.
set -u

: "${BW_BUILD:?BW_BUILD must name the Windows build folder}"
: "${BW_SOURCE:?BW_SOURCE must name the source folder}"
: "${BW_HEADLESS:?BW_HEADLESS must name the Windows runner}"
: "${BW_PNG_TOOL:?BW_PNG_TOOL must name the picture tool}"
# shellcheck source=../scripts/x_lib.bash
source "$BW_SOURCE/tests/scripts/x_lib.bash"

for tool in Xvfb openbox xdotool import xprop wineserver "${BW_EMULATOR:-wine}"; do
  command -v "$tool" >/dev/null ||
    skip "$tool is not installed (scripts/install-deps and scripts/windows-deps install it)"
done
wine=$(command -v "${BW_EMULATOR:-wine}")
[ -f "$BW_BUILD/blastwick.exe" ] || fail "$BW_BUILD/blastwick.exe has not been built"
# The game and the X server are stopped first, then Wine's server of the prefix is awaited.
at_exit 'x_stop_processes; timeout 60 wineserver -w 2>/dev/null'

# The portable folder, as the zip holds it: the game, its DLLs, its data.
game="$WORK/game"
mkdir -p "$game"
cp "$BW_BUILD/blastwick.exe" "$BW_BUILD"/*.dll "$game/"
for folder in graphics sound maps; do
  [ -d "$BW_BUILD/$folder" ] || fail "$BW_BUILD/$folder has not been made"
  cp -r "$BW_BUILD/$folder" "$game/"
done
rm -f "$game"/maps/*.hsc "$game"/maps/*.rpl

cat >"$WORK/reference.txt" <<'S'
hold 2
shot start.png
hold 1 DOWN
shot row1.png
S
"$HEADLESS" --data "$game" --script "$WORK/reference.txt" --out "$WORK" \
  >"$WORK/reference.out" 2>&1 || fail "the reference frames could not be drawn: $(cat "$WORK/reference.out")"
for shot in start row1; do
  [ -f "$WORK/$shot.png" ] || fail "no reference frame $shot.png"
done
[ "$("$PNG_TOOL" diff "$WORK/start.png" "$WORK/row1.png")" != 0 ] ||
  fail "the two reference frames are the same picture"

timeout 120 wineserver -w 2>/dev/null
start_x_with_openbox 1024x768 "$WORK"

# At its natural size, so that the window shows the game's pixels one for one.
BLASTWICK_SCALE=1 SDL_AUDIODRIVER=dummy "$wine" "$game/blastwick.exe" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
x_await_window
xdotool windowactivate "$WINDOW" >/dev/null 2>&1 || true

# shows NAME: takes one screenshot of the window and says whether it equals NAME.png (the number of
# differing pixels in DIFFERING).
shows() {
  DIFFERING=unknown
  timeout -s KILL 10 import -silent -window "$WINDOW" "$WORK/window.png" 2>/dev/null || return 1
  DIFFERING=$("$PNG_TOOL" diff "$WORK/window.png" "$WORK/$1.png") ||
    fail "the window's picture cannot be compared with $1.png ($DIFFERING)"
  [ "$DIFFERING" = 0 ]
}
# wait_for NAME: takes screenshots of the window until one equals NAME.png.
wait_for() {
  for _ in $(seq 60); do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $1: $(cat "$WORK/game.log")"
    shows "$1" && return 0
    sleep 0.25
  done
  cp "$WORK/window.png" "/tmp/wine_window_$1.png" 2>/dev/null
  fail "the window never showed $1.png ($DIFFERING pixels differ; last screenshot kept as /tmp/wine_window_$1.png)"
}

wait_for start
! shows row1 || fail "the window showed the second row chosen before Down was pressed"
xdotool keydown Down
wait_for row1
xdotool keyup Down
sleep 0.2

x_close_game 20
echo "pass"
