# Sourced by the whole-program tests that need a real window: an Xvfb server with the openbox
# window manager (which gives a new window the focus; without one the game rightly pauses).
# The caller defines fail and skip.

# x_test_setup TOOL...: skips the test unless every tool is installed, fails it unless the game
# and bw-png-tool (PNG_TOOL) are built in BW_BUILD, and makes the folder WORK. At exit the game
# (GAME_PID), the window manager and the server are stopped and WORK is removed.
x_test_setup() {
  : "${BW_BUILD:?BW_BUILD must name the build folder}"
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
  done
  [ -x "$BW_BUILD/blastwick" ] || fail "$BW_BUILD/blastwick has not been built"
  PNG_TOOL="$BW_PNG_TOOL"
  [ -x "$PNG_TOOL" ] || fail "$PNG_TOOL has not been built"
  WORK=$(mktemp -d)
  XVFB_PID=
  WM_PID=
  GAME_PID=
  trap x_test_cleanup EXIT
}

x_test_cleanup() {
  local pid
  for pid in $GAME_PID $WM_PID $XVFB_PID; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}

# start_x_with_openbox SIZE WORK: starts both, sets XVFB_PID, WM_PID and DISPLAY, leaves their logs
# in WORK. Skips the test where no X server can be started at all.
start_x_with_openbox() {
  local size=$1 work=$2
  # -noreset: the server must not restart when its last client (the readiness probe) leaves, or
  # the next client can find no display while it does. Xvfb picks a free display number itself
  # and tells it through descriptor 3.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local display=
  for _ in $(seq 100); do
    if [ -s "$work/display" ] && xprop -display ":$(head -n 1 "$work/display")" -root >/dev/null 2>&1; then
      display=":$(head -n 1 "$work/display")"
      break
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] || skip "no X server could be started: $(cat "$work/xvfb.log" 2>/dev/null)"
  export DISPLAY=$display
  unset WAYLAND_DISPLAY

  openbox >"$work/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work/openbox.log")"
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
