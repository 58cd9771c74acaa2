#!/usr/bin/env bash
# The SDL2 window for real: under Xvfb with the openbox window manager, the window probe opens the
# game's 800 x 600 window, sees SPACE held, keeps the frame-rate cap of 60 frames a second, and
# ends with exit code 0 when the window manager asks the window to close (Alt+F4). Without any
# screen the probe must fail cleanly: a message on standard error that gives SDL's reason and a
# non-zero exit code, not a hang.
if [ "${BW_PLATFORM:-}" = windows ]; then
  echo "SKIP on Windows: the window probe drives an X window of the Linux SDL"
  exit 77
fi
# shellcheck source=x_lib.bash
source "$(dirname "$0")/x_lib.bash"
built WINDOW_PROBE
probe="$WINDOW_PROBE"

# In the sanitizer build: a system library's own leak is not ours to report.
export LSAN_OPTIONS="suppressions=$BW_SOURCE/tests/probe/lsan_third_party.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

pids=()
stop_probes() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
}
at_exit stop_probes

# A failure shows the probes' logs.
show_on_failure() {
  for f in "$WORK"/*.out "$WORK"/*.err; do
    [ -s "$f" ] && { echo "--- $(basename "$f")"; grep -v '^ALSA lib' "$f" | tail -20; }
  done
}

# waitfor SECONDS COMMAND...: runs the command every 0.1 s until it succeeds.
waitfor() {
  local tries=$(($1 * 10))
  shift
  while [ "$tries" -gt 0 ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# 1. No screen at all (a display that does not exist): a clear message and a non-zero exit code.
# Where the machine has a graphics card of its own, SDL could open a window on its console instead,
# so there the X driver is named, and its failure to reach the display is what is checked.
nodisplay=(env -u WAYLAND_DISPLAY DISPLAY=:99999)
if ls /dev/dri/card* >/dev/null 2>&1; then nodisplay+=(SDL_VIDEODRIVER=x11); fi
for renderer in "" opengl; do
  "${nodisplay[@]}" timeout -s KILL 30 "$probe" $renderer \
    >"$WORK/nodisplay.out" 2>"$WORK/nodisplay.err"
  rc=$?
  [ "$rc" -eq 137 ] && fail "without a display the probe ($renderer) hung instead of failing"
  [ "$rc" -ne 0 ] || fail "without a display the probe ($renderer) exited with code 0"
  # One message with SDL's own reason and the display it could not reach, the same for both
  # renderers: no guess at a cause (drivers to reinstall) that is not the real one.
  grep -q "^Blastwick cannot open its window: the window could not be made.*: .*x11 (DISPLAY=:99999).*: ." \
    "$WORK/nodisplay.err" ||
    fail "without a display the probe ($renderer) did not name the cause: $(cat "$WORK/nodisplay.err")"
  grep -q -i -e "directX" -e "fixel" -e "reinstall" -e "video drivers" "$WORK/nodisplay.err" &&
    fail "without a display the probe ($renderer) still blames the drivers: $(cat "$WORK/nodisplay.err")"
done
rm -f "$WORK"/nodisplay.*

# 2. A real X server with a window manager.
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed, so no X server can be started"
  exit 77
fi
for tool in xdotool openbox; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done

# -noreset: the server must not restart when its last client (the readiness probe) leaves, or
# the next client can find no display while it does.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" 2>"$WORK/xvfb.err" &
pids+=($!)
if ! waitfor 15 test -s "$WORK/display"; then
  echo "SKIP: Xvfb could not start an X server: $(tail -3 "$WORK/xvfb.err")"
  exit 77
fi
export DISPLAY=":$(head -1 "$WORK/display")"
unset WAYLAND_DISPLAY

openbox --sm-disable >"$WORK/openbox.out" 2>"$WORK/openbox.err" &
pids+=($!)
if command -v xprop >/dev/null; then
  waitfor 15 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not come up on $DISPLAY"
else
  sleep 2
fi

# Both renderers: the default one and the one that asks SDL for its OpenGL driver.
summary=""
for renderer in "" opengl; do
  rm -f "$WORK"/probe.*
  who="[${renderer:-default} renderer]"
  # At its natural size, so that the window's size is known.
  BLASTWICK_SCALE=1 "$probe" $renderer >"$WORK/probe.out" 2>"$WORK/probe.err" &
  probe_pid=$!
  pids+=($probe_pid)
  waitfor 15 grep -qx open "$WORK/probe.out" || fail "$who the probe did not open its window"

  wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Blastwick$' | head -1)
  [ -n "$wid" ] || fail "$who no visible window titled Blastwick"
  geometry=$(xdotool getwindowgeometry "$wid" | grep Geometry | awk '{print $2}')
  [ "$geometry" = "800x600" ] || fail "$who the window is $geometry, not 800x600"
  # openbox focuses a new window itself; asking again does no harm and makes sure of it.
  timeout 10 xdotool windowactivate --sync "$wid" >/dev/null 2>&1

  # A key held across several frames is seen; a plain "xdotool key" could go down and up between two
  # polls and rightly be missed.
  xdotool keydown space
  sleep 0.5
  xdotool keyup space
  waitfor 10 grep -qx "space held" "$WORK/probe.out" ||
    fail "$who SPACE held for half a second was not seen"

  # Alt+F4 is openbox's close: a real close request, which the probe answers by ending with code 0.
  close_with_alt_f4 "$probe_pid" 10 "$who the probe"
  [ "$CLOSED_CODE" -eq 0 ] ||
    fail "$who the probe ended with exit code $CLOSED_CODE after the close request"

  # The frame-rate cap of 60 is a timeline of 60 frames a second: never more frames than that in
  # the time they took, but for the frames that make good a late one (up to 250 ms behind its time
  # a frame is caught up with, so that a display slow to show a picture costs no game time;
  # further behind, the timeline starts again).
  line=$(grep '^frames ' "$WORK/probe.out")
  [ -n "$line" ] || fail "$who the probe did not report its frames"
  frames=$(echo "$line" | awk '{print $2}')
  ms=$(echo "$line" | awk '{print $4}')
  [ "$frames" -ge 10 ] || fail "$who only $frames frames were presented"
  [ $((frames * 1000)) -le $(((ms + 250) * 60 + 1000)) ] ||
    fail "$who $frames frames in $ms ms: faster than 60 a second"
  summary="$summary $who $frames frames in $ms ms;"
done

echo "PASS: window opened, SPACE seen, cap kept, closed with exit code 0:$summary"
exit 0
