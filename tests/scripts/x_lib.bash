# Sourced by the whole-program tests that need a real window: an Xvfb server with the openbox
# window manager (which gives a new window the focus; without one the game rightly pauses).
# The caller defines fail and skip.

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
